// BarElementAdapter: outline rebuild, painting, hit tests and selection of one bar.
#include "elements/BarElementAdapter.h"

#include "elements/PaintVisitor.h"
#include "graph/GraphAdapter.h"
#include "host/IGraphModel.h"
#include "host/Painter.h"
#include "host/Rect.h"
#include "interfaces/IStyle.h"
#include "style/PropertyStyle.h"
#include "style/StyleKind.h"

#include <utility>

namespace {

/// Width of one bar place: 100 data units per group shared by the group's places.
/// Zero places leave the bar without width rather than dividing by zero.
double initialBarWidth(int barsPerGroup) {
    return barsPerGroup > 0 ? 100.0 / barsPerGroup : 0.0;
}

} // namespace

BarElementAdapter::BarElementAdapter(IGraphAdapter* owner, int barsPerGroup, Point const& data)
    : IElementAdapter(owner), m_dataPoint(data), m_barsPerGroup(barsPerGroup) {
    m_color = Color(0, 255, 0, 255);
    m_size = initialBarWidth(barsPerGroup);
}

BarElementAdapter::BarElementAdapter(IGraphAdapter* owner, int barsPerGroup)
    : BarElementAdapter(owner, barsPerGroup, Point()) {}

// --- element side ---

void BarElementAdapter::update() {
    boost::shared_ptr<IGraphModel> model = m_graph ? m_graph->model() : nullptr;
    int const n = model ? model->pointCount() : 0;
    m_path = PainterPath();
    m_outlined = false;
    m_dirty = false;
    if (n <= 0 || m_barsPerGroup <= 0) {
        // Nothing to share a group with: no width and no outline, never a NaN.
        m_size = 0.0;
        return;
    }
    m_groupWidth = 100.0 / n;
    m_size = (m_groupWidth - m_groupWidth / 10) / m_barsPerGroup;
    m_outlined = true;
}

void BarElementAdapter::outline(PainterPath& path) const {
    double const l = left(), y = m_dataPoint.y();
    path.moveTo(l, 0);
    path.lineTo(l, y);
    path.lineTo(l + m_size, y);
    path.lineTo(l + m_size, 0);
}

PainterPath& BarElementAdapter::path() {
    if (m_outlined && m_path.elementCount() == 0)
        outline(m_path);
    return m_path;
}

PainterPath const& BarElementAdapter::outlineToDraw() const {
    if (m_path.elementCount() != 0)
        return m_path;
    // One block for the outlines of every bar painted, refilled for each (a bar is drawn
    // before the next is outlined); never released, as the module may outlive the host's
    // allocator at exit.
    static PainterPath& scratch = *new PainterPath();
    static PainterPath const none;
    scratch = none;
    outline(scratch);
    return scratch;
}

void BarElementAdapter::accept(boost::shared_ptr<PaintVisitor> const& visitor) {
    if (visitor)
        visitor->visit(this);
}

void BarElementAdapter::setDataIndex(int series, int point) {
    IElementAdapter::setIndex(series, point);
    // An unset series stands first in its group instead of at a wrapped-around place.
    m_groupPosition = series > 0 ? static_cast<unsigned>(series) : 0u;
    update();
}

// --- drawing side ---

void BarElementAdapter::paint(Painter& painter, int /*pass*/) {
    if (!m_outlined)
        return;
    painter.save();
    boost::shared_ptr<PropertyStyle> style = resolvedStyle();
    boost::shared_ptr<IGraphModel> model = m_graph ? m_graph->model() : nullptr;
    if (m_seriesIndex != -1 && m_pointIndex != -1 && model) {
        if (!model->isSelectable(m_seriesIndex, m_pointIndex)) {
            painter.restore();
            return;
        }
        if (model->isSelected(m_seriesIndex, m_pointIndex))
            painter.setBrush(Color(m_graph->graphStyle()->selectionColor()));
        else
            painter.setBrush(Color(style->color(BarKind)));
    }
    painter.setPen(Color(style->outlineColor()));
    painter.drawPath(outlineToDraw());
    painter.restore();
}

bool BarElementAdapter::contains(Point const& devicePos) {
    if (!m_graph)
        return false;
    Point const q = m_graph->dataToDevice().inverted().map(devicePos);
    double const l = left(), y = m_dataPoint.y();
    if (!(l < q.x() && q.x() <= l + m_size))
        return false;
    return (0 <= q.y() && q.y() <= y) || (y <= q.y() && q.y() <= 0);
}

int BarElementAdapter::select(int mode) {
    if (m_seriesIndex == -1 || m_pointIndex == -1 || !m_graph)
        return HitNothing;
    boost::shared_ptr<IGraphModel> model = m_graph->model();
    if (!model)
        return HitNothing;
    bool const on = mode != 1 || !model->isSelected(m_seriesIndex, m_pointIndex);
    model->setSelected(m_seriesIndex, m_pointIndex, on);
    return HitBar;
}

int BarElementAdapter::toolTipAt(Point const& devicePos, boost::any& result) {
    if (!contains(devicePos))
        return HitNothing;
    result = boost::any(text());
    return HitToolTip;
}

int BarElementAdapter::selectAt(Point const& devicePos, boost::any& result, int mode) {
    if (!contains(devicePos))
        return HitNothing;
    int const r = select(mode);
    result = boost::any(std::pair<int, int>(m_seriesIndex, m_pointIndex));
    return r;
}

int BarElementAdapter::selectIn(Region const& region, int mode) {
    if (!m_graph)
        return HitNothing;
    Matrix const& m = m_graph->dataToDevice();
    Point const a = m.map(Point(left(), m_dataPoint.y()));
    Point const b = m.map(Point(left() + m_size, 0));
    // Normalised, so that a bar below the baseline covers its area as well.
    Rect const area = Rect(a.x(), a.y(), b.x() - a.x(), b.y() - a.y()).normalized();
    // Most bars lie outside a rubber band: reject them on the bounds, without building
    // regions.
    if (!region.boundingRect().intersects(area))
        return HitNothing;
    if (region.intersect(Region(area)).isEmpty())
        return HitNothing;
    return select(mode);
}
