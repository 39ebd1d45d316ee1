// TitleElementAdapter: the title's band, the label's alignment in it, and painting.
#include "annotations/TitleElementAdapter.h"

#include "annotations/TextElementAdapter.h"
#include "graph/GraphAdapter.h"
#include "host/FontMetrics.h"
#include "host/String.h"
#include "interfaces/IStyle.h"
#include "style/PropertyStyle.h"

#include <algorithm>

TitleElementAdapter::TitleElementAdapter(GraphAdapter* graph, int alignment)
    : IElementAdapter(graph), m_alignment(alignment), m_font(resolvedStyle()->titleFont()),
      m_label(new TextElementAdapter) {
    // Without a graph the colour comes from the process-wide default the font came from.
    boost::shared_ptr<IStyle> const style =
        m_graph ? m_graph->graphStyle() : boost::shared_ptr<IStyle>(resolvedStyle());
    m_color = Color(style->foregroundColor());
    m_label->setFont(m_font);
}

TitleElementAdapter::~TitleElementAdapter() = default;

void TitleElementAdapter::paint(Painter& painter, int /*pass*/) {
    if (!m_label)
        return;
    m_label->textColor = m_color;
    m_label->paint(painter);
}

Region TitleElementAdapter::layoutBand(Region& available) {
    if (m_label->text().empty())
        return Region();
    Rect r = available.boundingRect();
    double const lineHeight = FontMetrics(m_font).height();
    // The move keeps the full height, so the rectangle hangs below the region until the
    // intersection cuts it to one line: top 0, height 300 and line height 12 give 288 to 588, then
    // 288 to 300.
    if (m_atBottom)
        r.moveTop(r.top() + r.height() - lineHeight);
    else
        r.setHeight(lineHeight);
    m_band = available.intersect(Region(r));
    relayout();
    available = available.subtract(m_band);
    return m_band;
}

void TitleElementAdapter::setText(std::wstring const& text) {
    // This resets the label's rectangle to the text's own size, so relayout has to follow to fit
    // it to the band again.
    m_label->setText(text);
    relayout();
}

void TitleElementAdapter::setAlignment(int alignment) {
    m_alignment = alignment;
    relayout();
}

void TitleElementAdapter::setAtBottom(bool on) {
    m_atBottom = on;
    // Switching off only clears the flag; font and alignment keep their current values.
    if (!on)
        return;
    m_font = Font();
    m_label->setFont(m_font);
    m_alignment = 2;
    relayout();
}

void TitleElementAdapter::refreshFont() {
    m_font = resolvedStyle()->titleFont();
    m_label->setFont(m_font);
}

void TitleElementAdapter::relayout() {
    Rect b = m_band.boundingRect();
    double x = b.left();
    double const w = b.width();
    double const tw = FontMetrics(m_font).boundingRect(String(m_label->text())).width();
    // In a band 200 wide from x 0, a text 50 wide starts at 75 centred and at 150 right-aligned.
    // One 260 wide starts at 0 centred, because of the min, but at -60 right-aligned, so its right
    // end stays on the band's edge.
    if (m_alignment == 1)
        x += (w - std::min(w, tw)) / 2;
    else if (m_alignment == 2)
        x += w - tw;
    b.moveLeft(x);
    b.setWidth(tw);
    m_label->rect = b;
}
