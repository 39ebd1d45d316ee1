// ErrorBarElementAdapter: the bar ends, their range test, drawing and hit test.
#include "elements/ErrorBarElementAdapter.h"

#include "graph/GraphAdapter.h"
#include "host/IGraphSettings.h"
#include "host/Painter.h"
#include "host/Pen.h"
#include "interfaces/IStyle.h"
#include "style/StyleKind.h"

#include <cmath>

// Extends a point with a vertical bar whose ends are the data value plus each error. transform()
// maps both ends to device units and caches them; paintMarker() and contains() take the bar's
// position from that cache, so transform() has to run before them and again after a matrix change.
// isInRange() works from the data values instead.
ErrorBarElementAdapter::ErrorBarElementAdapter(IGraphAdapter* owner) : PointElementAdapter(owner) {}

ErrorBarElementAdapter::ErrorBarElementAdapter(IGraphAdapter* owner, Point const& data,
                                               float plusError, float minusError)
    : PointElementAdapter(owner, data), m_plusError(plusError), m_minusError(minusError) {}

bool ErrorBarElementAdapter::isInRange(int mode) {
    IGraphSettings* settings = m_graph ? m_graph->settings() : nullptr;
    if (!settings)
        return false;
    double const x = m_dataPoint.x(), y = m_dataPoint.y();
    double const upper[2] = {x, y + m_plusError};
    // The minus error is added, so it must be negative for the bar to reach below the point: y =
    // 10 with errors 2 and -1.5 gives 12 and 8.5.
    double const lower[2] = {x, y + m_minusError};
    return settings->contains(upper, mode) && settings->contains(lower, mode);
}

void ErrorBarElementAdapter::paintMarker(Painter& painter, boost::shared_ptr<IStyle> style) {
    PointElementAdapter::paintMarker(painter, style);
    double const w = style->size(PointKind);
    // Set after the base call, so the bar and caps use m_color whatever pen the marker left
    // behind.
    painter.setPen(Pen(m_color));
    painter.drawLine(m_upperEnd, m_lowerEnd);
    painter.drawLine(Point(m_upperEnd.x() - w, m_upperEnd.y()),
                     Point(m_upperEnd.x() + w, m_upperEnd.y()));
    painter.drawLine(Point(m_lowerEnd.x() - w, m_lowerEnd.y()),
                     Point(m_lowerEnd.x() + w, m_lowerEnd.y()));
}

bool ErrorBarElementAdapter::contains(Point const& devicePos) {
    // Bounds truncate in floating point: NaN or huge coordinates miss instead of overflowing.
    double const s = size();
    double const x = devicePos.x(), y = devicePos.y();
    // The upper end is expected to have the smaller device y. With s = 4 and a lower end at x =
    // 50.7, the bounds 46.7 and 54.7 become 46 and 54, both excluded.
    return std::trunc(m_lowerEnd.x() - s) < x && x < std::trunc(m_lowerEnd.x() + s) &&
           std::trunc(m_upperEnd.y()) < y && y < std::trunc(m_lowerEnd.y());
}

void ErrorBarElementAdapter::transform(Matrix const& dataToDevice) {
    PointElementAdapter::transform(dataToDevice);
    // The ends follow the graph's current transform; without a graph, the one given.
    Matrix const& m = m_graph ? m_graph->dataToDevice() : dataToDevice;
    double const x = m_dataPoint.x(), y = m_dataPoint.y();
    m_upperEnd = m.map(Point(x, y + m_plusError));
    m_lowerEnd = m.map(Point(x, y + m_minusError));
}
