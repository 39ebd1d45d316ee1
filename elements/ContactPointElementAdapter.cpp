// ContactPointElementAdapter: grid snapping, painting and the data-unit hit test.
#include "elements/ContactPointElementAdapter.h"

#include "graph/GraphAdapter.h"
#include "host/IGraphModel.h"
#include "host/Painter.h"
#include "interfaces/IStyle.h"
#include "style/PropertyStyle.h"
#include "style/StyleKind.h"

#include <algorithm>
#include <cmath>
#include <utility>

// Draws one data point as a filled square aligned to a grid and answers tool-tip and selection
// queries for it. transform() stores the scale from which paint() derives the grid, while paint()
// takes the size from the style. Both queries go through isOver(), which reuses that size but
// measures from the unsnapped data point.
ContactPointElementAdapter::ContactPointElementAdapter(IGraphAdapter* owner)
    : PointElementAdapter(owner) {}

ContactPointElementAdapter::ContactPointElementAdapter(IGraphAdapter* owner, Point const& data)
    : PointElementAdapter(owner, data) {}

// --- grid ---

double ContactPointElementAdapter::roundHalfDown(double x) {
    // The difference lies between 0 and 1 for negative x too, as floor goes towards minus
    // infinity: -2.4 gives -3 and 0.6, so the result is -2.
    double const low = std::floor(x);
    return x - low > 0.5 ? std::ceil(x) : low;
}

double ContactPointElementAdapter::snapToStep(double step, double value) {
    if (value == 0 || step == 0)
        return value;
    // Stays a double: an integer conversion of a huge quotient would overflow.
    double const d = roundHalfDown(value / step);
    // The test is on the rounded quotient: with step 1, 2.5 rounds to 2 and stays 2.5, while 2.6
    // becomes 3 and -2.5 becomes -3.
    if (std::fabs(d) > 2)
        return d * step;
    return value;
}

Rect ContactPointElementAdapter::cellRect(Point const& data, double size, double cellSize) {
    // Needs a non-zero cellSize, which paint() checks beforehand. With size 1 and cellSize 10 the
    // step is 0.1, h comes to 0.8 and x = 3.14 snaps to 3.1, so the square spans about 2.3 to 3.9.
    double const q = size / cellSize;
    double const h = snapToStep(q, 0.9 * size) - q;
    double const cx = snapToStep(q, data.x());
    double const cy = snapToStep(q, data.y());
    return Rect(cx - h, cy - h, 2 * h, 2 * h);
}

// --- drawing side ---

void ContactPointElementAdapter::transform(Matrix const& dataToDevice) {
    Rect const r = dataToDevice.mapRect(Rect(0, 0, 1, 1));
    m_cellSize = std::min(r.width(), r.height());
}

void ContactPointElementAdapter::paint(Painter& painter, int /*pass*/) {
    boost::shared_ptr<PropertyStyle> style = resolvedStyle();
    // Stored before the early returns, so isOver() has the current style size even when nothing is
    // drawn.
    m_size = style->size(PointKind);
    if (m_seriesIndex == -1 || m_pointIndex == -1 || !m_graph)
        return;
    boost::shared_ptr<IGraphModel> model = m_graph->model();
    if (!model || !model->isSelectable(m_seriesIndex, m_pointIndex))
        return;
    // A collapsed transform has no grid to snap to.
    if (!(m_cellSize > 0) || !std::isfinite(m_cellSize))
        return;
    if (model->isSelected(m_seriesIndex, m_pointIndex)) {
        Color const selection(m_graph->graphStyle()->selectionColor());
        painter.setBrush(selection);
        painter.setPen(selection);
    } else {
        Color const fill(style->color(PointKind));
        painter.setBrush(fill);
        // Small cells get no visible outline.
        painter.setPen(m_cellSize > 4.0 ? Color(style->alternateColor()) : fill);
    }
    painter.drawRect(cellRect(m_dataPoint, m_size, m_cellSize));
}

bool ContactPointElementAdapter::isOver(Point const& devicePos) {
    if (!m_graph)
        return false;
    Point const q = m_graph->dataToDevice().inverted().map(devicePos);
    double const s = m_size, x = m_dataPoint.x(), y = m_dataPoint.y();
    return x - s < q.x() && q.x() < x + s && y - s < q.y() && q.y() < y + s;
}

int ContactPointElementAdapter::toolTipAt(Point const& devicePos, boost::any& result) {
    if (!isOver(devicePos))
        return HitNothing;
    result = boost::any(text());
    return HitToolTip;
}

int ContactPointElementAdapter::selectAt(Point const& devicePos, boost::any& result, int mode) {
    if (!isOver(devicePos))
        return HitNothing;
    int const r = select(mode);
    // Written on every hit, whatever select() returned; a miss leaves result untouched.
    result = boost::any(std::pair<int, int>(m_seriesIndex, m_pointIndex));
    return r;
}
