// DevicePolyline: polylines and polygons in device units, cut to the page and thinned.
#include "backends/vector/DevicePolyline.h"

#include <algorithm>
#include <cmath>

namespace chartplug {

namespace {

// Liang-Barsky: the part of segment a-b inside `r` as parameters t0 <= t1 in [0, 1].
bool clipSegment(QPointF const& a, QPointF const& b, QRectF const& r, double& t0, double& t1) {
    t0 = 0.0;
    t1 = 1.0;
    double const dx = b.x() - a.x(), dy = b.y() - a.y();
    double const p[4] = {-dx, dx, -dy, dy};
    // Side i (left, right, top, bottom) is satisfied where t * p[i] <= q[i].
    double const q[4] = {a.x() - r.left(), r.right() - a.x(), a.y() - r.top(), r.bottom() - a.y()};
    for (int i = 0; i < 4; ++i) {
        // Parallel to this side: the segment lies wholly within it or wholly beyond it, and
        // dividing by p[i] is impossible. Lying exactly on the bound counts as inside.
        if (p[i] == 0.0) {
            if (q[i] < 0.0)
                return false;
            continue;
        }
        double const t = q[i] / p[i];
        // A negative p[i] means the segment enters through this side, otherwise it leaves. From x
        // = -5 to 15 with bounds 0 to 10, left gives t0 = 5/20 = 0.25 and right gives t1 = 15/20 =
        // 0.75.
        if (p[i] < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    return true;
}

QPointF along(QPointF const& a, QPointF const& b, double t) {
    // The ends are returned exactly, without rounding, so uncut vertices keep their coordinates.
    return t == 0.0 ? a : t == 1.0 ? b : a + (b - a) * t;
}

bool finite(QPointF const& p) {
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

// One side of the bounds for polygon clipping: inside(p), and where a-b crosses it.
struct Edge {
    int axis;     // 0: x, 1: y
    double value; // the bound
    bool keepBelow;

    double of(QPointF const& p) const { return axis == 0 ? p.x() : p.y(); }
    bool inside(QPointF const& p) const { return keepBelow ? of(p) <= value : of(p) >= value; }
    QPointF cross(QPointF const& a, QPointF const& b) const {
        // Called only with one end inside and the other outside, so of(a) and of(b) differ and the
        // divisor is not zero.
        double const t = (value - of(a)) / (of(b) - of(a));
        return axis == 0 ? QPointF(value, a.y() + (b.y() - a.y()) * t)
                         : QPointF(a.x() + (b.x() - a.x()) * t, value);
    }
};

} // namespace

std::vector<std::vector<QPointF>> DevicePolyline::cut(std::vector<QPointF> const& points,
                                                      QRectF const& bounds) {
    std::vector<std::vector<QPointF>> pieces;
    std::vector<QPointF> piece;
    // Ends the current piece. A lone point is dropped, as it makes no line.
    auto close = [&]() {
        if (piece.size() >= 2)
            pieces.push_back(thin(piece));
        piece.clear();
    };
    // A single point has no segment for the loop below, so it is handled here.
    if (points.size() == 1 && finite(points[0]) && bounds.contains(points[0]))
        return {points};
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        QPointF const& a = points[i];
        QPointF const& b = points[i + 1];
        double t0 = 0.0, t1 = 1.0;
        // A vertex that is not a number breaks the line, as a gap would.
        if (!finite(a) || !finite(b) || !clipSegment(a, b, bounds, t0, t1)) {
            close();
            continue;
        }
        QPointF const from = along(a, b, t0);
        // When the line carries on inside the bounds, from is already the last point of the piece
        // and is not added twice.
        if (piece.empty() || t0 > 0.0) {
            close();
            piece.push_back(from);
        }
        piece.push_back(along(a, b, t1));
        // The line leaves the bounds here, so what follows starts a new piece. For x = -5, 5, 15
        // and bounds 0 to 10, one piece with x = 0, 5, 10 results.
        if (t1 < 1.0)
            close();
    }
    close();
    return pieces;
}

std::vector<QPointF> DevicePolyline::clipPolygon(std::vector<QPointF> const& points,
                                                 QRectF const& bounds) {
    // Sutherland-Hodgman against the four sides: exact for the part inside.
    Edge const edges[4] = {{0, bounds.left(), false},
                           {0, bounds.right(), true},
                           {1, bounds.top(), false},
                           {1, bounds.bottom(), true}};
    std::vector<QPointF> polygon;
    polygon.reserve(points.size());
    // Unlike in cut(), a vertex that is not finite is left out and its neighbours are joined,
    // which keeps the polygon closed.
    for (QPointF const& p : points)
        if (finite(p))
            polygon.push_back(p);
    std::vector<QPointF> next;
    for (Edge const& e : edges) {
        next.clear();
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            QPointF const& a = polygon[i];
            QPointF const& b = polygon[(i + 1) % polygon.size()];
            // Each step adds a if it is inside, plus any crossing; b follows on its own turn.
            // Cutting (0,0), (10,0), (0,10) at x <= 5 gives (0,0), (5,0), (5,5), (0,10).
            if (e.inside(a)) {
                next.push_back(a);
                if (!e.inside(b))
                    next.push_back(e.cross(a, b));
            } else if (e.inside(b)) {
                next.push_back(e.cross(a, b));
            }
        }
        polygon.swap(next);
    }
    return polygon;
}

std::vector<QPointF> DevicePolyline::thin(std::vector<QPointF> const& points) {
    if (points.size() < MinThinnedCount)
        return points;
    std::vector<QPointF> out;
    // Caps the first allocation only, as the result may be far shorter than the input; the vector
    // still grows beyond it if needed.
    out.reserve(std::min<std::size_t>(points.size(), 4096));
    std::size_t i = 0;
    while (i < points.size()) {
        // Only consecutive points form a run. A line that comes back to a column later starts a
        // new run, so the drawing order is kept.
        double const column = std::floor(points[i].x() * DevicePolyline::ColumnsPerPixel);
        std::size_t end = i + 1;
        std::size_t low = i, high = i;
        while (end < points.size() &&
               std::floor(points[end].x() * DevicePolyline::ColumnsPerPixel) == column) {
            if (points[end].y() < points[low].y())
                low = end;
            if (points[end].y() > points[high].y())
                high = end;
            ++end;
        }
        // First, the extremes in the order they came, last: the pixels the run covers and
        // the joins to its neighbours stay as they were.
        std::size_t keep[4] = {i, std::min(low, high), std::max(low, high), end - 1};
        // No index equals points.size(), so the first point is always kept.
        std::size_t last = points.size();
        // The indices never decrease, so repeats are adjacent and comparing with the last one is
        // enough. Three points of equal y give 0, 0, 0, 2, of which 0 and 2 are kept.
        for (std::size_t k : keep)
            if (k != last) {
                out.push_back(points[k]);
                last = k;
            }
        i = end;
    }
    return out;
}

} // namespace chartplug
