// LegendElementAdapter: the legend box with its entries, and the entry classes it owns.
#pragma once

#include "elements/IElementAdapter.h"
#include "host/Color.h"
#include "host/Font.h"
#include "host/PainterPath.h"
#include "host/Rect.h"
#include "host/Region.h"
#include "interfaces/ILegend.h"
#include "interfaces/ILegendItem.h"

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <memory>
#include <string>
#include <utility>
#include <vector>

class GraphAdapter;
class Painter;
class TextElementAdapter;

/// A box of entries (a colour swatch followed by a line of text) that the host fills
/// through ILegend; the graph asks it for a band beside the plot area and paints it.
/// Positions: 0 left, 1 right, 3 bottom, anything else top. It answers no hit test.
class LegendElementAdapter : public ILegend, public IElementAdapter {
public:
    /// The drawable part of one entry; owned by its item.
    struct LegendEntry {
        explicit LegendEntry(Font const& font);
        ~LegendEntry();
        LegendEntry(LegendEntry const&) = delete;
        LegendEntry& operator=(LegendEntry const&) = delete;

        Color color;
        Rect rect;          // the entry's cell, set by layout
        PainterPath swatch; // set by rebuildPath
        Font font;          // measures the text
        std::unique_ptr<TextElementAdapter> label;
    };

    /// One entry as the host sees it. The back pointer is plain: the legend owns its items.
    class LegendItem : public ILegendItem {
    public:
        explicit LegendItem(LegendElementAdapter* legend);
        ~LegendItem() override;

        void setColor(Color const& color) override;
        Color color() override;
        void setText(std::wstring const& text) override;
        std::wstring const& text() override;
        bool isVisible() override;
        void setVisible(bool visible) override;

        LegendEntry& entry() { return *m_entry; }
        LegendEntry const& entry() const { return *m_entry; }
        LegendElementAdapter* legend() const { return m_legend; }

    private:
        LegendElementAdapter* m_legend;
        std::unique_ptr<LegendEntry> m_entry;
        bool m_visible = true;
    };

    LegendElementAdapter(GraphAdapter* graph, int position);
    ~LegendElementAdapter() override;
    LegendElementAdapter(LegendElementAdapter const&) = delete;
    LegendElementAdapter& operator=(LegendElementAdapter const&) = delete;

    // --- ILegend ---
    void setTitle(std::wstring const& title) override;
    std::wstring const& title() override;
    boost::weak_ptr<ILegendItem> item(int index) override;
    boost::weak_ptr<ILegendItem> addItem() override;
    void clear() override;
    void removeItem(int index) override;
    int count() override;
    void setPosition(int position) override;
    int position() override;

    // --- IElementAdapter ---
    /// Paints box, frame and visible entries; nothing while the box is empty or the
    /// legend has no items.
    void paint(Painter& painter, int pass) override;

    /// Claims the legend's band, takes it out of `available` and returns it. Hidden
    /// entries take no place but count in the grid, so a legend of hidden entries keeps
    /// its band. A legend without items, or with a box too large for the region, claims
    /// nothing and leaves `available` as it was.
    Region layout(Region& available);
    /// Re-reads the legend font from the element's style and re-measures every entry.
    void refreshFont();
    /// (rows, columns) of a grid of count() items of size `itemSize` along `length`;
    /// vertical grids fill columns first. (0, 0) for an empty legend.
    std::pair<int, int> gridSize(double length, double itemSize, bool vertical) const;
    /// Rebuilds the frame path and every entry's swatch and label rectangle.
    void rebuildPath();

    Rect const& box() const { return m_box; }
    Rect const& titleRect() const { return m_titleRect; }
    Font const& font() const { return m_font; }
    double maxTextWidth() const { return m_maxTextWidth; }
    PainterPath const& framePath() const { return m_framePath; }
    std::vector<boost::shared_ptr<LegendItem>> const& items() const { return m_items; }

private:
    void noteTextWidth(double width);
    Rect layoutAcross(Rect c, Rect const& bounds);
    Rect layoutAside(Rect c, Rect const& bounds);

    int m_position;
    Font m_font;
    std::wstring m_title;
    Rect m_titleRect;
    Rect m_box;
    std::vector<boost::shared_ptr<LegendItem>> m_items;
    double m_maxTextWidth = 0;
    PainterPath m_framePath;
};
