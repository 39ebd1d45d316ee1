// CrosshairLayer: a graph of its own laid out as the chart, for the crosshair alone.
#include "apps/viewer/CrosshairLayer.h"

#include "apps/chart/Chart.h"
#include "apps/viewer/GraphView.h"
#include "host/Rect.h"
#include "host/Region.h"
#include "hostkit/TableModel.h"
#include "interfaces/IGraphAdapter.h"

#include <boost/make_shared.hpp>

#include <cmath>
#include <limits>

namespace chartplug {

namespace {

// A pass other than -1: neither background nor frame.
constexpr int CrosshairPass = 7;

// Whether both map the same data to the plot's corners, to far below a pixel.
bool sameMapping(Matrix const& a, Matrix const& b, Rect const& plot) {
    for (Point const& corner : {Point(plot.left(), plot.top()),
                                Point(plot.left() + plot.width(), plot.top() + plot.height())}) {
        Point const there = a.map(b.inverted().map(corner));
        if (!(std::fabs(there.x() - corner.x()) < 1e-6 && std::fabs(there.y() - corner.y()) < 1e-6))
            return false;
    }
    return true;
}

} // namespace

CrosshairLayer::CrosshairLayer(std::unique_ptr<IGraphAdapter> graph)
    : m_model(boost::make_shared<TableModel>()), m_graph(std::move(graph)) {
    m_graph->setModel(m_model);
    m_graph->setSettings(&m_settings);
    m_graph->setLegendVisible(false);
}

CrosshairLayer::~CrosshairLayer() = default;

bool CrosshairLayer::layOutLike(IGraphAdapter& chartGraph) {
    Rect const plot = chartGraph.plotRegion().boundingRect();
    if (plot.isEmpty())
        return false;
    // With nothing around it, a graph's plot area is its region inset by 10, or under equal
    // scale a centred square without inset.
    for (double margin : {10.0, 0.0}) {
        m_graph->setRegion(Region(Rect(plot.left() - margin, plot.top() - margin,
                                       plot.width() + 2 * margin, plot.height() + 2 * margin)));
        if (GraphView::same(m_graph->plotRegion().boundingRect(), plot))
            return sameMapping(m_graph->dataToDevice(), chartGraph.dataToDevice(), plot);
    }
    return false;
}

bool CrosshairLayer::place(Chart& chart, Point const& devicePos) {
    remove();
    // The chart spans its crosshair over the visible data (Chart::setCrosshair): here the
    // visible data are the layer's home ranges, which the chart's plot area shows.
    Rect const shown = chart.visibleData();
    m_settings = chart.settings();
    m_settings.setRange(1, shown.left(), shown.right());
    m_settings.setRange(2, shown.top(), shown.bottom());
    if (!layOutLike(chart.graph()))
        return false;
    m_graph->setCrosshair(devicePos);
    m_placed = true;
    return true;
}

void CrosshairLayer::remove() {
    if (!m_placed)
        return;
    double const nan = std::numeric_limits<double>::quiet_NaN();
    m_graph->setCrosshair(Point(nan, nan));
    m_placed = false;
}

void CrosshairLayer::paint(Painter& painter) {
    if (m_placed)
        m_graph->paint(painter, CrosshairPass);
}

} // namespace chartplug
