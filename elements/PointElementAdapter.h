// PointElementAdapter: one data point drawn as a marker, with an optional label.
#pragma once

#include "elements/IElementAdapter.h"
#include "elements/MarkerLook.h"
#include "elements/PointElement.h"
#include "elements/VertexState.h"
#include "host/Point.h"
#include "host/Rect.h"

#include <boost/shared_ptr.hpp>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

class IGraphModel;
class IStyle;
class Painter;
class PaintVisitor;
class PropertyStyle;
class TextElementAdapter;

/// A data point: its position in data units and, after transform(), in device units. The
/// marker is drawn in device units so its size does not follow the zoom; the selection
/// state lives in the host's model. Kept compact: a scatter plot holds one per cell, so an
/// element without a label, label position or visitor owns no heap memory and its label
/// parts take one pointer.
class PointElementAdapter : public PointElement, public IElementAdapter {
public:
    explicit PointElementAdapter(IGraphAdapter* owner);
    PointElementAdapter(IGraphAdapter* owner, Point const& data) noexcept;
    ~PointElementAdapter() override;
    PointElementAdapter(PointElementAdapter const&) = delete;
    PointElementAdapter& operator=(PointElementAdapter const&) = delete;

    // --- element side ---
    void update() override {}
    void accept(boost::shared_ptr<PaintVisitor> const& visitor) override;
    void setDataIndex(int series, int point) override;
    void transpose() override;
    /// Whether the data point lies inside the host settings' range (false without settings).
    virtual bool isInRange(int mode);
    /// Draws the marker around devicePoint() with the painter's matrix reset.
    virtual void paintMarker(Painter& painter, boost::shared_ptr<IStyle> style);
    /// Hit test in device units against the marker's half-size.
    virtual bool contains(Point const& devicePos);

    // --- drawing side ---
    void paint(Painter& painter, int pass) override;
    /// paint() with `style` as the resolved style it reads (a view over the point's own
    /// effective style, which compact vertices sharing one resolve once a paint).
    void paintIn(Painter& painter, boost::shared_ptr<PropertyStyle> const& style);
    /// paintIn() with what `style` says already read into `look`: points sharing one
    /// style read it once (MarkerLook::of) for all of them.
    void paintIn(Painter& painter, boost::shared_ptr<PropertyStyle> const& style,
                 MarkerLook const& look);
    int toolTipAt(Point const& devicePos, boost::any& result) override;
    int selectAt(Point const& devicePos, boost::any& result, int mode) override;
    int selectIn(Region const& region, int mode) override;
    void transform(Matrix const& dataToDevice) override;
    void setIndex(int series, int point) override { setDataIndex(series, point); }

    // --- label ---
    /// Sets the label text; the label element is created by the first non-empty text.
    void setLabel(std::wstring const& text, bool vertical);
    void setLabelPosition(int code);
    int labelPosition() const { return m_extras ? m_extras->labelPosition : kDefaultLabelPosition; }
    std::wstring const& labelText() const;
    /// The label element, or null until a non-empty label was set.
    TextElementAdapter* label() const { return m_extras ? m_extras->label.get() : nullptr; }
    /// Where a width x height label goes for a position code, anchored at `anchor`, with
    /// the marker half-size `halfSize` as the gap. Unknown codes keep the origin corner.
    static Rect labelRect(int code, Point const& anchor, double width, double height,
                          double halfSize);

    // --- selection (kept in the host model) ---
    bool isSelected();
    /// Mode 1 toggles, any other mode selects. Answers 3, or 7 when nothing could change.
    int select(int mode);

    /// transform() without the virtual call when `element` is exactly a
    /// PointElementAdapter (a million of them in a big series); false, and nothing done,
    /// for any other element, which the caller transforms itself.
    static bool transformIfPlain(PointElement* element, Matrix const& dataToDevice);
    static bool transformIfPlain(GraphElement* element, Matrix const& dataToDevice);
    /// transform(), without the virtual call when `element` is exactly a point element.
    static void transformIfPlain(IElementAdapter& element, Matrix const& dataToDevice);

    Point const& dataPoint() const { return m_dataPoint; }
    Point const& devicePoint() const { return m_devicePoint; }
    boost::shared_ptr<PaintVisitor> const& visitor() const;

    /// What a paint leaves on the point, read and written whole (compact vertices keep it
    /// apart and lend it to an element).
    VertexState vertexState() const { return VertexState{m_size, m_color}; }
    void setVertexState(VertexState const& state) {
        m_size = state.size;
        m_color = state.color;
    }
    /// Takes `style` and the shared flag as they are, without setStyle's rule (compact
    /// vertices lend their style state so).
    void lendStyle(StyleHandle const& style, bool shared) {
        m_style = style;
        m_sharedStyle = shared;
    }
    /// Moves the point to `data`, with `device` as its device position, as if made there
    /// and transformed.
    void place(Point const& data, Point const& device) {
        m_dataPoint = data;
        m_devicePoint = device;
    }

protected:
    /// Sizes and places the label for this paint (anchor: the painter's matrix applied to
    /// the data point).
    void placeLabel(Painter& painter);
    /// The model to ask about this point: the one the graph's paint holds, else the
    /// graph's own, held in `hold` for the caller.
    IGraphModel* modelToAsk(boost::shared_ptr<IGraphModel>& hold) const;

    static constexpr int kDefaultLabelPosition = 7;

private:
    /// paintIn() once the colour is set: `look` is what the style says, or null to read it.
    void paintSelectedAndMarker(Painter& painter, boost::shared_ptr<PropertyStyle> const& style,
                                MarkerLook const* look);
    /// Whether this is exactly a PointElementAdapter, whose paintMarker() is its own.
    bool isPlain() const { return typeid(*this) == typeid(PointElementAdapter); }
    /// The marker of paintMarker(), with the size and shape of `look` (its colour unused).
    void drawMarker(Painter& painter, MarkerLook const& look);

protected:
    /// What only labelled points (free labels, axis ticks) and visitor-drawn ones carry,
    /// kept apart so that the million plain points of a big series stay small.
    struct Extras {
        std::wstring labelText;
        int labelPosition = kDefaultLabelPosition;
        std::unique_ptr<TextElementAdapter> label;
        boost::shared_ptr<PaintVisitor> visitor;
    };
    Extras& extras();

    Point m_dataPoint;
    Point m_devicePoint;
    std::unique_ptr<Extras> m_extras; // null until a label, position or visitor is set
};
