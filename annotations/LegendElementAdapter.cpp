// LegendElementAdapter: entries, grid layout of the legend band, frame path and painting.
#include "annotations/LegendElementAdapter.h"

#include "annotations/TextElementAdapter.h"
#include "graph/GraphAdapter.h"
#include "host/FontMetrics.h"
#include "host/Painter.h"
#include "host/String.h"
#include "interfaces/IStyle.h"
#include "style/PropertyStyle.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>

namespace {

// Room for the swatch (30) and the gaps around it, added to the widest text.
double const EntryExtraWidth = 30 + 4;
double const SwatchWidth = 30;

double textWidth(Font const& font, std::wstring const& text) {
    return FontMetrics(font).width(String(text));
}

// Room for a title row and the box margins, in addition to the rows of entries.
double titleAndMargins(double lineHeight) {
    return lineHeight + 8 + 3 + 4;
}

bool isSideBand(int position) {
    return position == 0 || position == 1;
}

int ceilDiv(int a, int b) {
    return (a + b - 1) / b;
}

} // namespace

// --- entries ---

LegendElementAdapter::LegendEntry::LegendEntry(Font const& entryFont)
    : font(entryFont), label(new TextElementAdapter) {
    label->setFont(font);
}

LegendElementAdapter::LegendEntry::~LegendEntry() = default;

LegendElementAdapter::LegendItem::LegendItem(LegendElementAdapter* legend)
    : m_legend(legend), m_entry(new LegendEntry(legend ? legend->font() : Font())) {}

LegendElementAdapter::LegendItem::~LegendItem() = default;

void LegendElementAdapter::LegendItem::setColor(Color const& color) {
    m_entry->color = color;
    if (m_legend)
        m_legend->colorChanged(0);
}

Color LegendElementAdapter::LegendItem::color() {
    return m_entry->color;
}

void LegendElementAdapter::LegendItem::setText(std::wstring const& text) {
    TextElementAdapter& label = *m_entry->label;
    label.setText(text);
    if (!m_legend)
        return;
    m_legend->noteTextWidth(textWidth(label.font(), text));
    m_legend->textChanged(0);
}

std::wstring const& LegendElementAdapter::LegendItem::text() {
    return m_entry->label->text();
}

bool LegendElementAdapter::LegendItem::isVisible() {
    return m_visible;
}

void LegendElementAdapter::LegendItem::setVisible(bool visible) {
    m_visible = visible;
}

// --- the legend as the host sees it ---

LegendElementAdapter::LegendElementAdapter(GraphAdapter* graph, int position)
    : IElementAdapter(graph), m_position(position), m_font(resolvedStyle()->legendFont()) {}

LegendElementAdapter::~LegendElementAdapter() = default;

void LegendElementAdapter::setTitle(std::wstring const& title) {
    m_title = title;
}

std::wstring const& LegendElementAdapter::title() {
    return m_title;
}

boost::weak_ptr<ILegendItem> LegendElementAdapter::item(int index) {
    // A negative index names no entry; answer as for one beyond the end.
    if (index < 0)
        return boost::weak_ptr<ILegendItem>();
    auto const at = static_cast<std::size_t>(index);
    if (at == m_items.size())
        return addItem();
    if (at > m_items.size())
        return boost::weak_ptr<ILegendItem>();
    return m_items[at];
}

boost::weak_ptr<ILegendItem> LegendElementAdapter::addItem() {
    m_items.push_back(boost::make_shared<LegendItem>(this));
    return m_items.back();
}

void LegendElementAdapter::clear() {
    m_items.clear();
}

void LegendElementAdapter::removeItem(int index) {
    // Compared unsigned, so a negative index is out of range too.
    if (static_cast<unsigned>(index) >= m_items.size())
        return;
    m_items.erase(m_items.begin() + index);
    itemRemoved(index);
}

int LegendElementAdapter::count() {
    return static_cast<int>(m_items.size());
}

void LegendElementAdapter::setPosition(int position) {
    m_position = position;
    positionChanged();
    rebuildPath();
}

int LegendElementAdapter::position() {
    return m_position;
}

// --- layout ---

std::pair<int, int> LegendElementAdapter::gridSize(double length, double itemSize,
                                                   bool vertical) const {
    int const n = static_cast<int>(m_items.size());
    if (n == 0)
        return {0, 0};
    // At least one and at most n items per line: a length shorter than one item (even a
    // negative one, or a 0 / 0) still gives one line per item, and a huge ratio never
    // overflows an int.
    double const ratio = std::floor(length / itemSize);
    int const fit = ratio >= n ? n : (ratio >= 1 ? static_cast<int>(ratio) : 1);
    int const lines = ceilDiv(n, fit);
    int const perLine = ceilDiv(n, lines);
    if (vertical)
        return {perLine, lines};
    return {lines, perLine};
}

Region LegendElementAdapter::layout(Region& available) {
    Rect const bounds = available.boundingRect();
    Rect band;
    if (!m_items.empty()) {
        // Hidden entries still count in the grid, so a legend whose entries are all hidden
        // keeps its band, box and title: the plot area stays put while the host switches
        // entries off and on.
        band = isSideBand(m_position) ? layoutAside(bounds, bounds) : layoutAcross(bounds, bounds);
    } else {
        // A grid of no items has no size (its lines would be 0 / 0): the legend keeps out
        // of the way.
        m_box = Rect();
        m_titleRect = Rect();
    }
    rebuildPath();
    if (m_box.isEmpty())
        return Region();
    Region const claimed(band);
    available = available.subtract(claimed);
    return claimed;
}

Rect LegendElementAdapter::layoutAcross(Rect c, Rect const& bounds) {
    double const lineHeight = FontMetrics(m_font).height();
    double const entryWidth = m_maxTextWidth + EntryExtraWidth;
    double const usable = c.width() - 10;
    std::pair<int, int> const grid = gridSize(usable, entryWidth, false);
    int const rows = grid.first;
    int const cols = grid.second;

    // Without a title the band is one line shorter; a bottom band moves by its own height
    // so that it sits on the bottom edge of the region.
    double const height =
        rows * lineHeight + titleAndMargins(lineHeight) - (m_title.empty() ? lineHeight : 0);
    if (m_position == 3)
        c.moveTop(c.top() + c.height() - height);
    c.setHeight(height);
    Rect band = c;

    m_box = Rect(c.left(), c.top() + 5, c.width() - 10, c.height() - 10);
    if (usable > cols * entryWidth) {
        double const s = (usable - cols * entryWidth) / 2;
        m_box.moveLeft(m_box.left() + s);
        m_box.setWidth(m_box.width() - 2 * s);
    }
    m_titleRect =
        m_title.empty() ? Rect() : Rect(m_box.left(), m_box.top(), m_box.width(), lineHeight + 4);

    Rect a(m_box.left(), m_box.top() + m_titleRect.height(), m_box.width(),
           m_box.height() - m_titleRect.height());
    int const n = count();
    for (int r = 0; r < rows && !a.isEmpty(); ++r) {
        int place = 0;
        for (int k = 0; k < cols; ++k) {
            int const i = r * cols + k;
            if (i >= n)
                break;
            LegendItem& entryItem = *m_items[i];
            if (!entryItem.isVisible())
                continue;
            if (entryWidth > a.width()) {
                entryItem.entry().rect = Rect(0, 0, 0, 0);
            } else {
                entryItem.entry().rect =
                    Rect(a.left() + place * entryWidth, a.top(), entryWidth, lineHeight);
                ++place;
            }
        }
        a.moveTop(a.top() + lineHeight);
    }

    if (3 * m_box.height() > bounds.height()) {
        m_box.setWidth(0);
        band.setWidth(0);
    }
    return band;
}

Rect LegendElementAdapter::layoutAside(Rect c, Rect const& bounds) {
    double const lineHeight = FontMetrics(m_font).height();
    double const entryWidth = m_maxTextWidth + EntryExtraWidth;
    double const usable =
        c.height() - titleAndMargins(lineHeight) + (m_title.empty() ? lineHeight : 0);
    std::pair<int, int> const grid = gridSize(usable, lineHeight, true);
    int const rows = grid.first;
    int const cols = grid.second;

    if (m_position == 1)
        c.moveLeft(c.left() + c.width() - cols * entryWidth - 20);
    c.setWidth(cols * entryWidth + 20);
    Rect band = c;

    m_box = Rect(c.left() + 5, c.top() + 5, c.width() - 10, c.height() - 10);
    if (usable > rows * lineHeight) {
        double const s = (usable - rows * lineHeight) / 2;
        m_box.moveTop(m_box.top() + s);
        m_box.setHeight(m_box.height() - 2 * s);
    }
    m_titleRect =
        m_title.empty() ? Rect() : Rect(m_box.left(), m_box.top(), m_box.width(), lineHeight + 4);

    Rect a(m_box.left(), m_box.top() + m_titleRect.height() + 2.5, m_box.width(),
           m_box.height() - m_titleRect.height());
    double placedHeight = 10;
    int const n = count();
    for (int j = 0; j < cols && !a.isEmpty(); ++j) {
        int place = 0;
        for (int k = 0; k < rows; ++k) {
            int const i = j * rows + k;
            if (i >= n)
                break;
            LegendItem& entryItem = *m_items[i];
            if (!entryItem.isVisible())
                continue;
            if (lineHeight > a.height()) {
                entryItem.entry().rect = Rect(0, 0, 0, 0);
            } else {
                entryItem.entry().rect =
                    Rect(a.left(), a.top() + place * lineHeight, entryWidth, lineHeight);
                ++place;
                placedHeight += lineHeight;
            }
        }
        a.moveLeft(a.left() + entryWidth);
    }
    // The title row is part of the box too, so the frame holds every entry below it.
    m_box.setHeight(placedHeight + m_titleRect.height());

    if (3 * m_box.width() > bounds.width()) {
        m_box.setHeight(0);
        band.setHeight(0);
    }
    return band;
}

void LegendElementAdapter::rebuildPath() {
    m_framePath = PainterPath();
    m_framePath.addRect(m_box);
    if (!m_title.empty()) {
        Rect const& t = m_titleRect;
        double const underline = t.top() + t.height();
        m_framePath.moveTo(t.left(), underline);
        m_framePath.lineTo(t.left() + t.width(), underline);
        double const descent = FontMetrics(m_font).descent();
        m_framePath.addText(t.left() + 2, underline - 2 - descent, m_font, String(m_title));
    }
    for (auto const& entryItem : m_items) {
        LegendEntry& e = entryItem->entry();
        Rect const swatch(e.rect.left() + 2, e.rect.top() + 2, SwatchWidth, e.rect.height() - 4);
        e.swatch = PainterPath();
        e.swatch.addRect(swatch);
        FontMetrics const metrics(e.font);
        e.label->rect = Rect(swatch.left() + SwatchWidth + 2, e.rect.top(),
                             metrics.width(String(e.label->text())), metrics.height());
    }
}

void LegendElementAdapter::refreshFont() {
    m_maxTextWidth = 0;
    m_font = resolvedStyle()->legendFont();
    for (auto const& entryItem : m_items) {
        LegendEntry& e = entryItem->entry();
        e.font = m_font;
        e.label->setFont(m_font);
        m_maxTextWidth = std::max(m_maxTextWidth, textWidth(m_font, e.label->text()));
    }
    textChanged(0);
}

// --- painting ---

void LegendElementAdapter::paint(Painter& painter, int /*pass*/) {
    if (m_box.isEmpty() || m_items.empty())
        return;
    // Without a graph the colours come from the default style the font came from.
    boost::shared_ptr<IStyle> const style =
        m_graph ? m_graph->graphStyle() : boost::shared_ptr<IStyle>(resolvedStyle());
    painter.save();
    painter.setPen(PenTypeNone);
    painter.setBrush(Color(style->backgroundColor()));
    painter.drawRect(m_box);
    painter.setBrush(BrushTypeNone);
    painter.setPen(Color(255, 0, 0, 255));
    painter.drawPath(m_framePath);
    for (auto const& entryItem : m_items) {
        if (!entryItem->isVisible())
            continue;
        LegendEntry& e = entryItem->entry();
        // Each entry reads the graph's foreground through a view of its own.
        e.label->textColor = Color((m_graph ? m_graph->graphStyle() : style)->foregroundColor());
        painter.save();
        painter.setBrush(e.color);
        painter.setPen(PenTypeNone);
        painter.drawPath(e.swatch);
        e.label->paint(painter);
        painter.restore();
    }
    painter.restore();
}

// --- helpers ---

void LegendElementAdapter::noteTextWidth(double width) {
    m_maxTextWidth = std::max(m_maxTextWidth, width);
}
