// LineElementAdapter: the polyline rebuild, painting and the hit tests answered by points.
#include "elements/LineElementAdapter.h"

#include "elements/PointElementAdapter.h"
#include "graph/GraphAdapter.h"
#include "host/IGraphModel.h"
#include "host/PaintTypes.h"
#include "host/Painter.h"
#include "host/Pen.h"
#include "style/PropertyStyle.h"
#include "style/StyleKind.h"
#include "support/PooledShared.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace {

/// The drawing side of a vertex; null entries (and foreign element types) give null.
/// Nearly every vertex is a plain point: its exact type is checked first, which is a
/// comparison of addresses, where the cast would walk the class tree.
PointElementAdapter* vertex(boost::shared_ptr<PointElement> const& p) {
    PointElement* const element = p.get();
    if (!element)
        return nullptr;
    if (typeid(*element) == typeid(PointElementAdapter))
        return static_cast<PointElementAdapter*>(element);
    return dynamic_cast<PointElementAdapter*>(element);
}

/// Vertices come by the million and go all at once: from a pool of their own.
boost::shared_ptr<PointElementAdapter> makeVertex(GraphAdapter* graph, Point const& data) {
    return chartplug::makePooled<PointElementAdapter>(graph, data);
}

} // namespace

LineElementAdapter::LineElementAdapter(GraphAdapter* owner) : IElementAdapter(owner) {
    m_color = Color(0, 255, 0, 255);
    // Not the virtual update(): a derived class is not constructed yet.
    LineElementAdapter::buildPolyline();
}

LineElementAdapter::~LineElementAdapter() = default;

// --- element side ---

void LineElementAdapter::update() {
    buildPolyline();
}

namespace {

/// A move to the first point and lines to the others.
void assignPolyline(PainterPath& path, Point const* points, int count) {
    path = PainterPath();
    for (int i = 0; i < count; ++i) {
        if (i == 0)
            path.moveTo(points[i]);
        else
            path.lineTo(points[i]);
    }
}

/// A box, in the units of the pieces, outside which a piece draws nothing.
struct Bounds {
    double left, right, top, bottom;
};

/// `device` in the data units of `m` when `m` neither rotates nor shears (the graph's
/// transforms never do); false otherwise.
bool toData(Rect const& device, Matrix const& m, Bounds& data) {
    if (m.m12() != 0 || m.m21() != 0 || m.m11() == 0 || m.m22() == 0)
        return false;
    double const x0 = (device.left() - m.dx()) / m.m11();
    double const x1 = (device.right() - m.dx()) / m.m11();
    double const y0 = (device.top() - m.dy()) / m.m22();
    double const y1 = (device.bottom() - m.dy()) / m.m22();
    data = Bounds{std::min(x0, x1), std::max(x0, x1), std::min(y0, y1), std::max(y0, y1)};
    return true;
}

/// Whether every point of `path` lies beyond one and the same side of `b`.
bool liesOutside(PainterPath const& path, Bounds const& b) {
    int const n = path.elementCount();
    if (n == 0)
        return false; // nothing to place: drawn as before
    bool left = true, right = true, above = true, below = true;
    for (int i = 0; i < n; ++i) {
        PainterPath::Element const e = path.elementAt(i);
        left = left && e.x < b.left;
        right = right && e.x > b.right;
        above = above && e.y < b.top;
        below = below && e.y > b.bottom;
        if (!(left || right || above || below))
            return false;
    }
    return true;
}

} // namespace

void LineElementAdapter::buildPolyline() {
    m_pieces.clear();
    // One piece per two vertices after the first three.
    m_pieces.reserve(m_points.size() / 2);
    // The vertices of the piece being built: a move to the first, lines to the others.
    // The first piece ends at the fourth vertex, every later one two vertices on; each
    // starts where the one before ended.
    Point piece[4];
    int count = 0;
    int needed = 4;
    for (auto const& p : m_points) {
        PointElementAdapter* v = vertex(p);
        if (!v)
            continue;
        piece[count++] = v->dataPoint();
        if (count < needed)
            continue;
        m_pieces.emplace_back();
        assignPolyline(m_pieces.back(), piece, count);
        piece[0] = piece[count - 1];
        count = 1;
        needed = 3;
    }
    assignPolyline(m_path, piece, count);
    m_dirty = false;
}

void LineElementAdapter::setDataIndex(int series, int point) {
    IElementAdapter::setIndex(series, point);
    m_points.clear();
    m_dirty = true;
}

// --- drawing side ---

bool LineElementAdapter::isHidden() {
    // No model, or no series to ask about (crosshair lines, axes): nothing hides the line.
    boost::shared_ptr<IGraphModel> model = m_graph ? m_graph->model() : nullptr;
    int series = -1, point = -1;
    index(series, point);
    if (!model || series < 0)
        return false;
    return !model->isSeriesVisible(series);
}

void LineElementAdapter::paintPoints(Painter& painter, int pass) {
    for (auto const& p : m_points) {
        PointElementAdapter* v = vertex(p);
        if (v && (m_showPoints || v->isSelected()))
            v->paint(painter, pass);
    }
}

void LineElementAdapter::strokePolyline(Painter& painter, double penWidth) {
    // Mapped to device units before stroking, so the pen width ignores the zoom.
    Matrix const m = painter.matrix();
    painter.resetMatrix();
    struct Restore {
        Painter& painter;
        Matrix const& matrix;
        ~Restore() { painter.setMatrix(matrix, false); }
    } const restore{painter, m};
    // Pieces wholly outside the clip, by more than the pen reaches, would draw nothing.
    Rect const* clip = m_graph ? m_graph->plotContentClip() : nullptr;
    double const reach = std::abs(penWidth) + 2.0;
    Bounds keep{};
    bool const cull = clip && toData(Rect(clip->left() - reach, clip->top() - reach,
                                          clip->width() + 2 * reach, clip->height() + 2 * reach),
                                     m, keep);
    auto const stroke = [&](PainterPath const& path) {
        if (!cull || !liesOutside(path, keep))
            painter.drawPath(m.map(path));
    };
    for (PainterPath const& piece : m_pieces)
        stroke(piece);
    stroke(m_path);
}

void LineElementAdapter::paint(Painter& painter, int pass) {
    if (m_dirty)
        update();
    if (isHidden())
        return;
    m_color = color();
    paintPoints(painter, pass);
    Pen pen(m_color);
    pen.setWidthF(size());
    painter.setPen(pen);
    painter.setBrush(BrushTypeNone);
    strokePolyline(painter, pen.widthF());
}

int LineElementAdapter::toolTipAt(Point const& devicePos, boost::any& result) {
    for (auto const& p : m_points) {
        PointElementAdapter* v = vertex(p);
        if (!v)
            continue;
        int const r = v->toolTipAt(devicePos, result);
        if (r != HitNothing)
            return r;
    }
    return HitNothing;
}

int LineElementAdapter::selectAt(Point const& devicePos, boost::any& result, int mode) {
    for (auto const& p : m_points) {
        PointElementAdapter* v = vertex(p);
        if (v && v->selectAt(devicePos, result, mode) != HitNothing)
            return HitLine;
    }
    return HitNothing;
}

int LineElementAdapter::selectIn(Region const& region, int mode) {
    bool hit = false;
    for (auto const& p : m_points) {
        PointElementAdapter* v = vertex(p);
        if (v && v->selectIn(region, mode) != HitNothing)
            hit = true;
    }
    return hit ? HitLine : HitNothing;
}

void LineElementAdapter::transform(Matrix const& dataToDevice) {
    for (auto const& p : m_points) {
        if (PointElementAdapter::transformIfPlain(p.get(), dataToDevice))
            continue;
        if (PointElementAdapter* const v = vertex(p))
            v->transform(dataToDevice);
    }
}

void LineElementAdapter::setStyle(StyleHandle const& style, bool shared) {
    IElementAdapter::setStyle(style, shared);
    boost::shared_ptr<PropertyStyle> view = resolvedStyle();
    m_color = Color(view->color(LineKind));
    m_size = view->size(LineKind);
    for (auto const& p : m_points) {
        if (PointElementAdapter* v = vertex(p))
            v->setStyle(style, true);
    }
    m_dirty = true;
}

Color LineElementAdapter::color() {
    boost::shared_ptr<PropertyStyle> view = resolvedStyle();
    m_color = Color(view->color(LineKind));
    m_showPoints = view->showPoints();
    return m_color;
}

double LineElementAdapter::size() {
    return resolvedStyle()->size(LineKind);
}

// --- points ---

boost::shared_ptr<PointElement> LineElementAdapter::addPoint(int series, int point,
                                                             Point const& data) {
    auto p = makeVertex(m_graph, data);
    p->setDataIndex(series, point);
    m_points.push_back(p);
    m_dirty = true;
    return p;
}

boost::shared_ptr<PointElement> LineElementAdapter::addPoint(Point const& data,
                                                             StyleHandle const& style) {
    auto p = makeVertex(m_graph, data);
    p->setStyle(style, false);
    m_points.push_back(p);
    m_dirty = true;
    return p;
}
