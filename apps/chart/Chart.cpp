// Chart: a built graph with the host objects it borrows, ready to paint.
#include "apps/chart/Chart.h"

#include "elements/GraphElement.h"
#include "host/Painter.h"
#include "interfaces/Axis.h"
#include "interfaces/IGraphAdapter.h"
#include "interfaces/IStyle.h"
#include "interfaces/RegionElement.h"

#include <algorithm>
#include <cmath>

namespace chartplug {

Chart::Chart(int width, int height, int left, int top)
    : m_width(width), m_height(height), m_left(left), m_top(top) {}

Chart::~Chart() {
    m_graph.reset();
}

Region Chart::whole() const {
    return Region(Rect(m_left, m_top, m_width, m_height));
}

void Chart::resize(int width, int height) {
    m_width = width;
    m_height = height;
    if (m_graph)
        m_graph->setRegion(whole());
}

void Chart::setGraph(std::unique_ptr<IGraphAdapter> graph) {
    m_graph = std::move(graph);
}

void Chart::applySeriesStyle(boost::shared_ptr<IStyle> const& style, int series) {
    m_applied.push_back({style, series, -1});
    apply(m_applied.back());
}

void Chart::keepStyle(boost::shared_ptr<IStyle> const& style, int series, int point) {
    m_applied.push_back({style, series, point});
}

void Chart::reloadSeries() {
    // New elements start from the graph's style: what was applied to the old ones is
    // applied again, in the same order.
    m_graph->loadSeries(m_defaultKind, unsigned(m_layout.seriesCount),
                        unsigned(m_layout.pointCount));
    for (AppliedStyle const& a : m_applied)
        apply(a);
    m_graph->setRegion(whole());
}

void Chart::apply(AppliedStyle const& applied) {
    m_graph->applyStyle(applied.style, applied.series, applied.point);
    if (applied.point == -1)
        styleBeyondFirstGap(applied);
}

void Chart::styleBeyondFirstGap(AppliedStyle const& applied) {
    // The graph styles a series' point elements only up to its first empty cell; the
    // points after a gap get the style one by one.
    SeriesKindCode const kind = m_layout.kindOf[std::size_t(applied.series)];
    if (kind == SeriesKindCode::Line || kind == SeriesKindCode::Contour ||
        kind == SeriesKindCode::Hidden)
        return;
    TableModel const& model = *m_layout.model;
    int point = 0;
    while (point < m_layout.pointCount && model.hasCell(applied.series, point))
        ++point;
    for (; point < m_layout.pointCount; ++point)
        if (model.hasCell(applied.series, point))
            m_graph->applyStyle(applied.style, applied.series, point);
}

void Chart::fitHomeToShownSeries() {
    if (!m_homeFit || !m_graph)
        return;
    ChartRanges const r = m_homeFit(m_layout);
    m_settings.setRange(1, r.xMin, r.xMax);
    m_settings.setRange(2, r.yMin, r.yMax);
    m_graph->setRegion(whole());
}

Rect Chart::visibleData() {
    return m_graph->dataToDevice().inverted().mapRect(m_graph->plotRegion().boundingRect());
}

bool Chart::showsData(Point const& devicePos) {
    Rect const shown = visibleData();
    Point const p = m_graph->dataToDevice().inverted().map(devicePos);
    // Inclusive at both ends, as the settings' ranges are; NaN lies outside.
    return p.x() >= shown.left() && p.x() <= shown.right() && p.y() >= shown.top() &&
           p.y() <= shown.bottom();
}

void Chart::setCrosshair(Point const& devicePos) {
    Rect const shown = visibleData();
    RangeSettings const home = m_settings;
    m_settings.setRange(1, shown.left(), shown.right());
    m_settings.setRange(2, shown.top(), shown.bottom());
    m_graph->setCrosshair(devicePos);
    m_settings = home;
}

void Chart::addFill(int modelSeries, Color const& color) {
    m_fills.push_back({modelSeries, color});
}

void Chart::applyLocale() const {
    QLocale::setDefault(m_locale);
}

void Chart::paint(Painter& painter) {
    applyLocale();
    fitCategoryLabels();
    if (m_scaledAxes.hasGrid()) {
        // The grid of the axes the host draws stays behind the data: the host paints the
        // background the graph's full paint would, then the grid, then the graph without
        // its background (any pass but -1).
        paintBackground(painter);
        m_scaledAxes.paintGrid(painter, *m_graph);
        m_graph->paint(painter, 0);
    } else {
        m_graph->paint(painter, -1);
    }
    if (!m_fills.empty())
        paintFills(painter);
    m_scaledAxes.paint(painter, *m_graph, whole().boundingRect());
}

void Chart::fitCategoryLabels() {
    for (CategoryLabels& labels : m_categoryLabels) {
        Axis* axis = m_graph->axis(labels.edge());
        if (!axis)
            continue;
        Rect unit = m_graph->dataToDevice().mapRect(Rect(0.0, 0.0, labels.unit(), labels.unit()));
        bool horizontal = labels.edge() == AxisBottom || labels.edge() == AxisTop;
        labels.apply(*axis, std::abs(horizontal ? unit.width() : unit.height()));
    }
}

void Chart::paintBackground(Painter& painter) {
    boost::shared_ptr<IStyle> style = m_graph->graphStyle();
    Rect const r = whole().boundingRect();
    painter.save();
    painter.setRenderHint(0, true);
    painter.setPen(PenTypeNone);
    painter.setBrush(Color(style->backgroundColor()));
    painter.drawRect(r);
    // The graph frames its region 2 units outside it, in the foreground colour.
    painter.setPen(Color(style->foregroundColor()));
    painter.setBrush(BrushTypeNone);
    painter.drawRect(Rect(r.left() - 2, r.top() - 2, r.width() + 4, r.height() + 4));
    painter.restore();
}

void Chart::paintFills(Painter& painter) {
    // Contour elements are made in model order, one per contour series the model does not
    // hide, so the n-th element with an area belongs to the n-th such series.
    std::vector<int> contourSeries;
    for (int s = 0; s < m_layout.seriesCount; ++s)
        if (m_layout.kindOf[std::size_t(s)] == SeriesKindCode::Contour &&
            m_layout.model->seriesKind(s) != int(SeriesKindCode::Hidden))
            contourSeries.push_back(s);
    std::vector<RegionElement*> areas;
    for (boost::shared_ptr<GraphElement> const& e : m_graph->elements())
        if (auto* area = dynamic_cast<RegionElement*>(e.get()))
            areas.push_back(area);

    painter.save();
    painter.resetMatrix();
    painter.setClipRect(m_graph->plotRegion().boundingRect(), ClipReplace);
    painter.setMatrix(m_graph->dataToDevice(), false);
    painter.setPen(PenTypeNone);
    for (Fill const& fill : m_fills) {
        auto it = std::find(contourSeries.begin(), contourSeries.end(), fill.modelSeries);
        std::size_t n = std::size_t(it - contourSeries.begin());
        if (it == contourSeries.end() || n >= areas.size() ||
            !m_layout.model->isSeriesVisible(fill.modelSeries))
            continue;
        Polygon const& polygon = areas[n]->polygon();
        if (polygon.size() < 3)
            continue;
        painter.setBrush(fill.color);
        painter.drawPolygon(polygon);
    }
    painter.restore();
}

} // namespace chartplug
