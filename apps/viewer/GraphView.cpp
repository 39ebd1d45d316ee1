// GraphView: the data window a graph shows, read and set through its zoom and pan.
#include "apps/viewer/GraphView.h"

#include "interfaces/IGraphAdapter.h"

#include <algorithm>
#include <cmath>

namespace chartplug {

namespace {

constexpr double Tolerance = 1e-6;

Rect plotRect(IGraphAdapter& graph) {
    return graph.plotRegion().boundingRect();
}

bool close(double a, double b, double scale) {
    return std::fabs(a - b) <= Tolerance * scale;
}

bool usable(Rect const& r) {
    return std::isfinite(r.left()) && std::isfinite(r.top()) && std::isfinite(r.width()) &&
           std::isfinite(r.height()) && !r.isEmpty();
}

} // namespace

Rect GraphView::visibleData(IGraphAdapter& graph) {
    return graph.dataToDevice().inverted().mapRect(plotRect(graph));
}

Rect GraphView::homeData(IGraphAdapter& graph) {
    return graph.baseTransform().inverted().mapRect(plotRect(graph));
}

bool GraphView::isHome(IGraphAdapter& graph) {
    return graph.zoomX() == 1.0 && graph.zoomY() == 1.0 &&
           graph.dataToDevice() == graph.baseTransform();
}

void GraphView::show(IGraphAdapter& graph, Rect const& data) {
    Rect home = homeData(graph);
    graph.resetView();
    if (!usable(data) || !usable(home) || same(data, home))
        return;
    // Zoom and pan map data p to (zx·p.x + tx, zy·p.y + ty) before the base transform;
    // `data` must land on the home rectangle.
    double zx = home.width() / data.width();
    double zy = home.height() / data.height();
    double tx = home.left() - zx * data.left();
    double ty = home.top() - zy * data.top();
    graph.zoom(zx, zy);
    // A pan of d device units moves by d / scale in data at zoom 1, against its sign.
    Matrix const& base = graph.baseTransform();
    graph.pan(-tx * std::fabs(base.m11()), -ty * std::fabs(base.m22()));
}

void GraphView::zoomTo(IGraphAdapter& graph, Rect const& device) {
    Rect plot = plotRect(graph);
    if (!usable(device) || plot.isEmpty())
        return;
    Point centre(device.left() + device.width() / 2.0, device.top() + device.height() / 2.0);
    Point plotCentre(plot.left() + plot.width() / 2.0, plot.top() + plot.height() / 2.0);
    graph.zoomAt(plot.width() / device.width(), plot.height() / device.height(), centre);
    // A positive dx moves the content left, a positive dy down.
    graph.pan(centre.x() - plotCentre.x(), plotCentre.y() - centre.y());
}

bool GraphView::same(Rect const& a, Rect const& b) {
    double scale = std::max(
        {std::fabs(a.width()), std::fabs(a.height()), std::fabs(b.width()), std::fabs(b.height())});
    return close(a.left(), b.left(), scale) && close(a.top(), b.top(), scale) &&
           close(a.width(), b.width(), scale) && close(a.height(), b.height(), scale);
}

} // namespace chartplug
