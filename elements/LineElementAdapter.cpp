// LineElementAdapter: the polyline rebuild, painting and the hit tests answered by points.
#include "elements/LineElementAdapter.h"

#include "elements/CompactStorage.h"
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

LineElementAdapter::LineElementAdapter(GraphAdapter* owner)
    : IElementAdapter(owner), m_compact(owner) {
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
template <typename Points> void assignPolyline(PainterPath& path, Points points, int count) {
    path = PainterPath();
    for (int i = 0; i < count; ++i) {
        if (i == 0)
            path.moveTo(points[0]);
        else
            path.lineTo(points[std::size_t(i)]);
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

/// Whether each of the `n` points `at(i)` gives lies beyond one and the same side of `b`.
template <typename PointAt> bool liesOutside(int n, PointAt at, Bounds const& b) {
    if (n == 0)
        return false; // nothing to place: drawn as before
    bool left = true, right = true, above = true, below = true;
    for (int i = 0; i < n; ++i) {
        Point const p = at(i);
        left = left && p.x() < b.left;
        right = right && p.x() > b.right;
        above = above && p.y() < b.top;
        below = below && p.y() > b.bottom;
        if (!(left || right || above || below))
            return false;
    }
    return true;
}

bool liesOutside(PainterPath const& path, Bounds const& b) {
    return liesOutside(
        path.elementCount(), [&](int i) { return path.elementAt(i).point(); }, b);
}

template <typename Points> bool liesOutside(Points const& points, int count, Bounds const& b) {
    return liesOutside(
        count, [&](int i) { return points[std::size_t(i)]; }, b);
}

// The pieces of a polyline through n vertices: the first ends at the fourth vertex, every
// later one two vertices on, each starting where the one before ended; what follows the
// last of them is the unfinished rest.
std::size_t finishedPieces(std::size_t n) {
    return n < 4 ? 0 : 1 + (n - 4) / 2;
}

std::size_t restStart(std::size_t n) {
    std::size_t const pieces = finishedPieces(n);
    return pieces == 0 ? 0 : 2 * pieces + 1;
}

constexpr int kLongestPiece = 4; // the first piece; every later one has 3 points

/// Calls f(first vertex, vertex count) for every finished piece over `points` (a
/// `Point const*` or a view indexed and offset as one).
template <typename Points, typename F> void forEachPiece(Points points, std::size_t n, F f) {
    std::size_t const pieces = finishedPieces(n);
    for (std::size_t k = 0; k < pieces; ++k) {
        if (k == 0)
            f(points, kLongestPiece);
        else
            f(points + 2 * k + 1, 3);
    }
}

/// The finished pieces over `points`, each its own path.
template <typename Points> std::vector<PainterPath> piecesThrough(Points points, std::size_t n) {
    std::vector<PainterPath> pieces;
    pieces.reserve(finishedPieces(n));
    forEachPiece(points, n, [&](auto const& first, int count) {
        pieces.emplace_back();
        assignPolyline(pieces.back(), first, count);
    });
    return pieces;
}

/// The unfinished rest after the pieces over `points`.
template <typename Points> void assignRest(PainterPath& path, Points points, std::size_t n) {
    std::size_t const rest = restStart(n);
    assignPolyline(path, points + rest, int(n - rest));
}

} // namespace

void LineElementAdapter::buildPolyline() {
    m_retainedPieceData = std::vector<Point>();
    if (m_points.empty()) {
        buildCompactPolyline();
        return;
    }
    std::vector<Point> data;
    data.reserve(m_points.size());
    for (auto const& p : m_points) {
        if (PointElementAdapter const* v = vertex(p))
            data.push_back(v->dataPoint());
    }
    m_pieces = piecesThrough(data.data(), data.size());
    assignRest(m_path, data.data(), data.size());
    m_piecesCompact = false;
    m_dirty = false;
}

void LineElementAdapter::buildCompactPolyline() {
    m_pieces.clear();
    m_piecesCompact = true;
    m_pieceVertices = m_compact.size();
    m_compact.withDataPoints(
        [&](auto const& points) { assignRest(m_path, points, m_pieceVertices); });
    m_dirty = false;
}

template <typename F> void LineElementAdapter::withPieceData(F f) const {
    if (m_retainedPieceData.empty())
        m_compact.withDataPoints(f);
    else
        f(static_cast<Point const*>(m_retainedPieceData.data()));
}

void LineElementAdapter::freezePieces() {
    if (!m_piecesCompact)
        return;
    withPieceData([&](auto const& points) { m_pieces = piecesThrough(points, m_pieceVertices); });
    m_piecesCompact = false;
    m_retainedPieceData = std::vector<Point>();
}

void LineElementAdapter::dropCompactPoints() {
    if (m_piecesCompact && m_retainedPieceData.empty() && m_pieceVertices > 0) {
        m_compact.withDataPoints([&](auto const& points) {
            m_retainedPieceData.reserve(m_pieceVertices);
            for (std::size_t i = 0; i < m_pieceVertices; ++i)
                m_retainedPieceData.push_back(points[i]);
        });
    }
    m_compact.clear();
}

void LineElementAdapter::materialize() {
    if (m_compact.empty())
        return;
    // Made aside first: a failed allocation leaves the vertices as they were.
    std::vector<boost::shared_ptr<PointElement>> made;
    made.reserve(m_compact.size() + m_points.size());
    for (std::size_t i = 0; i < m_compact.size(); ++i)
        made.push_back(m_compact.toElement(i));
    made.insert(made.end(), m_points.begin(), m_points.end());
    dropCompactPoints();
    m_points.swap(made);
}

void LineElementAdapter::setDataIndex(int series, int point) {
    IElementAdapter::setIndex(series, point);
    clearPoints();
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
    auto const paintOne = [&](PointElementAdapter& v) {
        v.paint(painter, pass);
        return false;
    };
    // What a vertex's isSelected() asks, asked of the model once found: a million
    // vertices ask it at every paint.
    boost::shared_ptr<IGraphModel> hold;
    IGraphModel* model = m_graph ? m_graph->paintingModel() : nullptr;
    if (!model && m_graph) {
        hold = m_graph->model();
        model = hold.get();
    }
    auto const shows = [&](int series, int point) {
        return m_showPoints ||
               (series != -1 && point != -1 && model && model->isSelectable(series, point) &&
                model->isSelected(series, point));
    };
    walkVertices(
        [&](CompactPoints& compact) {
            compact.paint(painter, shows);
            return false;
        },
        [&](PointElementAdapter& v) { return (m_showPoints || v.isSelected()) && paintOne(v); });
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
    // Each piece is drawn from one path whose block is reused, made in device units at
    // once: the path m.map(piece) would give, point for point (the same arithmetic),
    // without a new path for every piece. (Anything but moves and lines, as a contour's
    // curves, is mapped as it is.)
    PainterPath const none;
    PainterPath piece;
    auto const stroke = [&](PainterPath const& path) {
        if (cull && liesOutside(path, keep))
            return;
        if (!path.isPolylines()) {
            painter.drawPath(m.map(path));
            return;
        }
        piece = none;
        for (int i = 0, n = path.elementCount(); i < n; ++i) {
            PainterPath::Element const e = path.elementAt(i);
            Point const p = m.map(Point(e.x, e.y));
            if (e.type == PainterPath::MoveTo)
                piece.moveTo(p);
            else
                piece.lineTo(p);
        }
        painter.drawPath(piece);
    };
    if (m_piecesCompact) {
        // Every piece but the first has as many points as the one before: the path drawn
        // last takes the next piece's device points in place, as mapping a path does.
        PainterPath polyline;
        withPieceData([&](auto const& points) {
            forEachPiece(points, m_pieceVertices, [&](auto const& first, int count) {
                if (cull && liesOutside(first, count, keep))
                    return;
                // Mapped before any is written: the path's writes could alias the
                // matrix and the points, which would then be read again after each one.
                Point device[kLongestPiece];
                for (int i = 0; i < count; ++i)
                    device[i] = m.map(first[std::size_t(i)]);
                if (polyline.elementCount() == count) {
                    for (int i = 0; i < count; ++i)
                        polyline.setElementPosition(i, device[i].x(), device[i].y());
                } else {
                    polyline = none;
                    polyline.moveTo(device[0]);
                    for (int i = 1; i < count; ++i)
                        polyline.lineTo(device[i]);
                }
                painter.drawPath(polyline);
            });
        });
    }
    for (PainterPath const& made : m_pieces)
        stroke(made);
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

template <typename Compact, typename Vertex>
bool LineElementAdapter::walkVertices(Compact compact, Vertex each) {
    if (compact(m_compact))
        return true;
    for (auto const& p : m_points) {
        PointElementAdapter* const v = vertex(p);
        if (v && each(*v))
            return true;
    }
    return false;
}

template <typename Ask> bool LineElementAdapter::askVertices(Ask ask) {
    return walkVertices([&](CompactPoints& compact) { return compact.visit(ask); }, ask);
}

int LineElementAdapter::toolTipAt(Point const& devicePos, boost::any& result) {
    int answer = HitNothing;
    askVertices([&](PointElementAdapter& v) {
        answer = v.toolTipAt(devicePos, result);
        return answer != HitNothing;
    });
    return answer;
}

int LineElementAdapter::selectAt(Point const& devicePos, boost::any& result, int mode) {
    bool const hit = askVertices(
        [&](PointElementAdapter& v) { return v.selectAt(devicePos, result, mode) != HitNothing; });
    return hit ? HitLine : HitNothing;
}

int LineElementAdapter::selectIn(Region const& region, int mode) {
    bool hit = false;
    askVertices([&](PointElementAdapter& v) {
        hit = v.selectIn(region, mode) != HitNothing || hit;
        return false; // every vertex in the region changes
    });
    return hit ? HitLine : HitNothing;
}

void LineElementAdapter::transform(Matrix const& dataToDevice) {
    walkVertices(
        [&](CompactPoints& compact) {
            compact.transform(dataToDevice);
            return false;
        },
        [&](PointElementAdapter& v) {
            PointElementAdapter::transformIfPlain(v, dataToDevice);
            return false;
        });
}

void LineElementAdapter::setStyle(StyleHandle const& style, bool shared) {
    IElementAdapter::setStyle(style, shared);
    boost::shared_ptr<PropertyStyle> view = resolvedStyle();
    m_color = Color(view->color(LineKind));
    m_size = view->size(LineKind);
    walkVertices(
        [&](CompactPoints& compact) {
            compact.setStyle(style, true);
            return false;
        },
        [&](PointElementAdapter& v) {
            v.setStyle(style, true);
            return false;
        });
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
    materialize();
    auto p = makeVertex(m_graph, data);
    p->setDataIndex(series, point);
    m_points.push_back(p);
    m_dirty = true;
    return p;
}

boost::shared_ptr<PointElement> LineElementAdapter::addPoint(Point const& data,
                                                             StyleHandle const& style) {
    materialize();
    auto p = makeVertex(m_graph, data);
    p->setStyle(style, false);
    m_points.push_back(p);
    m_dirty = true;
    return p;
}

void LineElementAdapter::appendVertex(int series, int point, Point const& data) {
    appendVertices(series, point, &data, 1);
}

void LineElementAdapter::appendVertices(int series, int firstPoint, Point const* data,
                                        std::size_t count) {
    if (count == 0)
        return;
    // Nothing between two of these vertices changes what the first one's check found.
    if (!CompactStorage::enabled() || !m_points.empty() || !m_compact.accepts(series)) {
        for (std::size_t k = 0; k < count; ++k)
            addPoint(series, firstPoint + int(k), data[k]);
        return;
    }
    m_compact.appendRun(series, firstPoint, data, count);
    m_dirty = true;
}

void LineElementAdapter::reserveVertices(std::size_t count) {
    if (m_points.empty())
        m_compact.reserve(count);
    else
        m_points.reserve(count);
}

void LineElementAdapter::clearPoints() {
    dropCompactPoints();
    m_points.clear();
}

std::vector<boost::shared_ptr<PointElement>>& LineElementAdapter::points() {
    materialize();
    return m_points;
}

boost::shared_ptr<PropertyStyle> LineElementAdapter::vertexStyle(std::size_t position) {
    if (position < m_compact.size())
        return m_compact.load(position).resolvedStyle();
    position -= m_compact.size();
    if (position >= m_points.size())
        return nullptr;
    auto* vertex = dynamic_cast<IElementAdapter*>(m_points[position].get());
    return vertex ? vertex->resolvedStyle() : nullptr;
}

std::vector<PainterPath> const& LineElementAdapter::pieces() {
    freezePieces();
    return m_pieces;
}
