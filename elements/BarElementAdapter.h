// BarElementAdapter: one bar of a bar series, standing in its group beside the other series.
#pragma once

#include "elements/BarElement.h"
#include "elements/IElementAdapter.h"
#include "host/Point.h"

#include <boost/shared_ptr.hpp>

class PaintVisitor;

/// A rectangle from the baseline y = 0 to the cell's y, in data units, drawn through the
/// painter's data-to-device matrix. Bars of one point index share a group of width
/// 100 / pointCount; the bar's place in the group is its series index.
class BarElementAdapter : public BarElement, public IElementAdapter {
public:
    BarElementAdapter(IGraphAdapter* owner, int barsPerGroup, Point const& data);
    BarElementAdapter(IGraphAdapter* owner, int barsPerGroup);

    // --- element side ---
    /// Rebuilds the outline from the model's point count. Without a model, or with no
    /// points or no bar places, the bar has no width and no outline. The outline's path is
    /// made when path() is first asked for it (a million bars keep none, and paint draws
    /// the same path made afresh).
    void update() override;
    void accept(boost::shared_ptr<PaintVisitor> const& visitor) override;
    /// Takes the key, the group position (= series) and rebuilds the outline.
    void setDataIndex(int series, int point) override;
    void transpose() override {}

    // --- drawing side ---
    void paint(Painter& painter, int pass) override;
    int toolTipAt(Point const& devicePos, boost::any& result) override;
    int selectAt(Point const& devicePos, boost::any& result, int mode) override;
    int selectIn(Region const& region, int mode) override;
    void setColor(Color const& c) override { m_color = c; }
    /// The outline update() built (made now if nobody asked for it yet).
    PainterPath& path() override;
    void setIndex(int series, int point) override { setDataIndex(series, point); }

    /// Hit test: the device position mapped back to data units lies over the bar.
    bool contains(Point const& devicePos);
    /// Mode 1 toggles, any other mode selects. Answers 4, or 7 without index or model.
    int select(int mode);

    Point const& dataPoint() const { return m_dataPoint; }
    int barsPerGroup() const { return m_barsPerGroup; }
    double groupWidth() const { return m_groupWidth; }
    unsigned groupPosition() const { return m_groupPosition; }
    /// Left edge of the bar in data units.
    double left() const { return m_dataPoint.x() + m_size * m_groupPosition; }

    /// Moves the bar to `data` and gives it `point` of its series, with everything else
    /// as it is (width, place in the group, style): compact bars lend their state to one
    /// bar so. An outline made for the old place goes.
    void place(Point const& data, int point) {
        m_dataPoint = data;
        m_pointIndex = point;
        if (m_path.elementCount() != 0)
            m_path = PainterPath();
    }

protected:
    /// Appends the outline's four points to `path`.
    void outline(PainterPath& path) const;
    /// The outline as path() gives it, without keeping one made for this paint.
    PainterPath const& outlineToDraw() const;

    Point m_dataPoint;
    int m_barsPerGroup;
    double m_groupWidth = 100.0;
    unsigned m_groupPosition = 0;
    /// update() built the outline in path(): there is a bar to paint.
    bool m_outlined = false;
};
