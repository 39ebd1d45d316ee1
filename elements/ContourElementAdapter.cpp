// ContourElementAdapter: the B-spline curve, the border closing and the enclosed region.
#include "elements/ContourElementAdapter.h"

#include "elements/PointElementAdapter.h"
#include "graph/GraphAdapter.h"
#include "host/IGraphSettings.h"
#include "style/PropertyStyle.h"
#include "style/StyleKind.h"

#include <cmath>
#include <complex>
#include <vector>

namespace {

using Complex = std::complex<double>;

/// Samples per knot span; they lie strictly inside the span, none on a knot.
constexpr int samplesPerSegment = 9;

/// The control polygon of the curve and how its ends continue past the first and last
/// vertex: wrapped around (closed contours, ends inside the visible range) or clamped.
struct ControlPolygon {
    std::vector<Complex> vertices;
    bool wrapBefore = false;
    bool wrapAfter = false;

    /// Control vertex j under the index rule.
    Complex at(int j) const {
        int const n = static_cast<int>(vertices.size());
        if (0 <= j && j < n)
            return vertices[j];
        bool const before = j < 0;
        if (!(before ? wrapBefore : wrapAfter))
            return before ? vertices.front() : vertices.back();
        // Period n - 1: a closed contour repeats its first vertex as its last.
        int const period = n - 1;
        while (j < 0)
            j += period;
        while (j >= n)
            j -= period;
        return vertices[j];
    }

    /// de Boor's recursion for the uniform cubic B-spline with knots at the integers,
    /// evaluated as written (no shared sub-results).
    Complex deBoor(int j, int r, double t) const {
        if (r == 0)
            return at(j);
        double const a = (t - j) / (4 - r);
        return a * deBoor(j, r - 1, t) + (1 - a) * deBoor(j - 1, r - 1, t);
    }
};

Point toPoint(Complex const& c) {
    return Point(c.real(), c.imag());
}

bool isNear(double a, double b) {
    return std::fabs(a - b) < 0.01;
}

/// The vertices in order; null entries (and foreign element types) are skipped.
std::vector<PointElementAdapter*> vertexList(std::vector<boost::shared_ptr<PointElement>>& points) {
    std::vector<PointElementAdapter*> list;
    list.reserve(points.size());
    for (auto const& p : points) {
        if (auto* v = dynamic_cast<PointElementAdapter*>(p.get()))
            list.push_back(v);
    }
    return list;
}

} // namespace

ContourElementAdapter::ContourElementAdapter(GraphAdapter* owner) : LineElementAdapter(owner) {}

Color ContourElementAdapter::color() {
    m_color = Color(resolvedStyle()->color(ContourKind));
    return m_color;
}

Region& ContourElementAdapter::region() {
    if (m_dirty)
        update();
    return m_region;
}

Polygon& ContourElementAdapter::polygon() {
    if (m_dirty)
        update();
    return m_polygon;
}

void ContourElementAdapter::update() {
    m_path = PainterPath();
    m_polygon = Polygon();
    std::vector<PointElementAdapter*> const vertices = vertexList(points());
    std::size_t const n = vertices.size();
    if (n < 3)
        m_smooth = false;
    if (n == 0) {
        // Straight pieces of an earlier update must not outlive the vertices either.
        m_pieces.clear();
        m_region = Region();
        m_dirty = false;
        return;
    }
    m_closed = vertices.front()->dataPoint() == vertices.back()->dataPoint();
    if (m_smooth)
        buildCurve(vertices);
    else
        buildPolyline();
    m_polygon.reserve(n + 2);
    for (PointElementAdapter* v : vertices)
        m_polygon.push_back(v->dataPoint());
    if (!m_closed)
        closePolygon();
    m_region = Region(m_polygon);
    m_dirty = false;
}

void ContourElementAdapter::buildCurve(std::vector<PointElementAdapter*> const& vertices) {
    ControlPolygon control;
    control.vertices.reserve(vertices.size());
    for (PointElementAdapter* v : vertices)
        control.vertices.emplace_back(v->dataPoint().x(), v->dataPoint().y());
    // Asked once per update: neither the settings nor the end vertices change meanwhile.
    control.wrapBefore = m_closed || vertices.front()->isInRange(0);
    control.wrapAfter = m_closed || vertices.back()->isInRange(0);

    int const n = static_cast<int>(vertices.size());
    double const step = 1.0 / (samplesPerSegment + 1);
    if (!m_closed)
        m_path.moveTo(vertices.front()->dataPoint());
    for (int i = 2; i <= n + 1; ++i) {
        for (int k = 1; k <= samplesPerSegment; ++k) {
            Point const sample = toPoint(control.deBoor(i, 3, i + k * step));
            if (k == 1 && i == 2 && m_closed)
                m_path.moveTo(sample);
            m_path.lineTo(sample);
        }
    }
}

void ContourElementAdapter::closePolygon() {
    IGraphSettings* settings = m_graph ? m_graph->settings() : nullptr;
    if (!settings)
        return;
    double xs[2] = {0, 0}, ys[2] = {0, 0};
    settings->range(xs, 1, 1);
    settings->range(ys, 2, 1);
    closeAlongBorder(m_polygon, xs[0], xs[1], ys[0], ys[1]);
}

void ContourElementAdapter::closeAlongBorder(Polygon& polygon, double xmin, double xmax,
                                             double ymin, double ymax) {
    if (polygon.size() < 2)
        return;
    Point const p0 = polygon[0];
    Point const pn = polygon[polygon.size() - 1];
    double const x0 = p0.x(), y0 = p0.y(), xn = pn.x(), yn = pn.y();
    // The closing edge already runs along a border.
    if (x0 == xn && (x0 == xmin || x0 == xmax))
        return;
    if (y0 == yn && (y0 == ymin || y0 == ymax))
        return;
    auto onHorizontal = [&](double y) { return isNear(y, ymin) || isNear(y, ymax); };
    auto onVertical = [&](double x) { return isNear(x, xmin) || isNear(x, xmax); };
    bool appended = false;
    if (onHorizontal(y0) && onVertical(xn)) {
        polygon.push_back(Point(xn, y0));
        appended = true;
    }
    if (onHorizontal(yn) && onVertical(x0)) {
        polygon.push_back(Point(x0, yn));
        return;
    }
    // A corner from above already closes the polygon; a detour around a side would cross it.
    if (appended)
        return;
    bool const opposite =
        (isNear(y0, ymax) && isNear(yn, ymin)) || (isNear(y0, ymin) && isNear(yn, ymax));
    if (!opposite)
        return;
    double const side = std::fabs(x0 + xn - 2 * xmax) > std::fabs(x0 + xn - 2 * xmin) ? xmin : xmax;
    polygon.push_back(Point(side, yn));
    polygon.push_back(Point(side, y0));
}
