// GraphAdapter: tool-tips, selection at a position or in a region, and the crosshair.
#include "graph/GraphAdapter.h"

#include "graph/GraphAdapterWalk.h"

#include "elements/GraphElement.h"
#include "elements/IElementAdapter.h"
#include "elements/LineElementAdapter.h"
#include "graph/GraphViewport.h"
#include "host/Color.h"
#include "host/IGraphModel.h"
#include "host/IGraphSettings.h"
#include "host/Rect.h"
#include "style/PropertyStyle.h"
#include "style/StyleKind.h"

#include <boost/make_shared.hpp>

namespace {

// Region selection also takes what lies within one unit outside the plot area.
Rect grownByOne(Rect r) {
    r.setWidth(r.width() + 2);
    r.setHeight(r.height() + 2);
    r.moveLeft(r.left() - 1);
    r.moveTop(r.top() - 1);
    return r;
}

Color const kCrosshairColor(0, 255, 255, 255);

} // namespace

// A line repaints in its style's line colour, which would turn the crosshair's cyan into
// the graph's line colour; the two lines therefore share a line style of their own.
StyleHandle GraphAdapter::crosshairStyle() {
    boost::shared_ptr<PropertyStyle> view = createStyle(LineKind, false);
    if (!view)
        return StyleHandle();
    view->setColor(LineKind, kCrosshairColor);
    return view->primaryHandle();
}

int GraphAdapter::toolTipAt(Point const& devicePos, boost::any& result) {
    int code = HitNothing;
    askSeriesElements([&](IElementAdapter& adapter) {
        code = adapter.toolTipAt(devicePos, result);
        return code != HitNothing;
    });
    return code;
}

// Asks every series element in list order; the last one that answers gives the code.
template <class Ask> int GraphAdapter::lastAnswer(Ask ask) {
    int last = HitNothing;
    askSeriesElements([&](IElementAdapter& adapter) {
        int const code = ask(adapter);
        if (code != HitNothing)
            last = code;
        return false;
    });
    return last;
}

int GraphAdapter::selectAt(Point const& devicePos, boost::any& result, int mode) {
    if (!m_viewport->plot.contains(devicePos))
        return HitNothing;
    if (mode == 0 && m_model)
        m_model->clearSelection(0);
    return lastAnswer(
        [&](IElementAdapter& adapter) { return adapter.selectAt(devicePos, result, mode); });
}

int GraphAdapter::selectIn(Region const& region, int mode) {
    Region const within = region.intersect(Region(grownByOne(m_viewport->plot.boundingRect())));
    if (within.isEmpty())
        return HitNothing;
    if (mode == 0 && m_model)
        m_model->clearSelection(0);
    return lastAnswer([&](IElementAdapter& adapter) { return adapter.selectIn(within, mode); });
}

bool GraphAdapter::setCrosshair(Point const& devicePos) {
    m_crosshair.clear();
    IGraphSettings* const settings = m_viewport->settings;
    // Without settings no data point can lie inside the visible ranges.
    if (!settings)
        return true;
    Point const p = m_viewport->full.inverted().map(devicePos);
    double const point[2] = {p.x(), p.y()};
    if (!settings->contains(point, 1))
        return true;

    StyleHandle const style = crosshairStyle();
    double yRange[2] = {0.0, 0.0};
    settings->range(yRange, 2, 1);
    auto vertical = boost::make_shared<LineElementAdapter>(this);
    vertical->setStyle(style, false);
    vertical->addPoint(Point(p.x(), yRange[0]), StyleHandle());
    vertical->addPoint(Point(p.x(), yRange[1]), StyleHandle());
    vertical->setColor(kCrosshairColor);
    vertical->update();
    m_crosshair.push_back(vertical);

    double xRange[2] = {0.0, 0.0};
    settings->range(xRange, 1, 1);
    auto horizontal = boost::make_shared<LineElementAdapter>(this);
    horizontal->setStyle(style, false);
    horizontal->addPoint(Point(xRange[0], p.y()), StyleHandle());
    horizontal->addPoint(Point(xRange[1], p.y()), StyleHandle());
    horizontal->setColor(kCrosshairColor);
    m_crosshair.push_back(horizontal);
    horizontal->update();
    return true;
}
