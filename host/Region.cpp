// Region: exact rectangle arithmetic, and polygon booleans through a clipper.
#include "host/Region.h"

#include <algorithm>
#include <cmath>
#include <utility>

#ifdef CHARTPLUG_HAVE_CLIPPER
#include <polyclipping/clipper.hpp>
#else
#include <QPainterPath>
#include <QPolygonF>
#endif

namespace {

// Builds areas either as disjoint boxes or as even-odd rings, and combines them. Operations
// between two box regions use plain edge arithmetic and end in fromBoxes, which merges the pieces
// and computes the bounds. As soon as one operand holds rings, both are turned into rings and pass
// through safeClip to clip, which has one body for the Clipper library and one for QPainterPath.
// Polygon constructors clean their rings first and keep the default empty state when no area is
// left. A failed clip also yields an empty region, so a caller cannot tell the two apart.
enum Operation { OpIntersect = 0, OpSubtract = 1, OpUnite = 2 };

// Beyond this magnitude coordinates are clamped: the clipper's integer range must hold
// them after scaling, and nothing drawn lies that far out.
double const kMaxCoordinate = 1099511627776.0; // 2^40

// Infinities land on the bounds. A NaN compares false, so min returns kMaxCoordinate and the
// result is 2^40; cleanRing and toInt therefore filter NaN before calling this.
double clampCoordinate(double v) {
    return std::max(-kMaxCoordinate, std::min(kMaxCoordinate, v));
}

bool finite(Point const& p) {
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

// Finite vertices only, clamped; repeated vertices (and a repeated closing one) dropped.
Polygon cleanRing(Polygon const& polygon) {
    std::vector<Point> ring;
    ring.reserve(polygon.size());
    for (Point const& p : polygon) {
        if (!finite(p))
            continue;
        Point q(clampCoordinate(p.x()), clampCoordinate(p.y()));
        // The comparison is with the last vertex kept, so points that become equal through
        // clamping, or neighbours once a bad vertex is skipped, collapse too.
        if (ring.empty() || ring.back() != q)
            ring.push_back(q);
    }
    // The size guard leaves one vertex when all points coincide; callers then reject the ring for
    // having fewer than three.
    while (ring.size() > 1 && ring.front() == ring.back())
        ring.pop_back();
    return Polygon(std::move(ring));
}

// Four corners joined by alternating horizontal and vertical edges: an exact rectangle.
bool isAxisAlignedRect(Polygon const& ring, Rect* out) {
    if (ring.size() != 4)
        return false;
    // The first edge fixes the pattern: for (0,0), (4,0), (4,3), (0,3) it is horizontal, so edges
    // 0 and 2 must keep y and edges 1 and 3 must keep x.
    bool horizontalFirst = ring[0].y() == ring[1].y();
    for (std::size_t i = 0; i < 4; ++i) {
        Point const& a = ring[i];
        Point const& b = ring[(i + 1) % 4];
        bool horizontal = (i % 2 == 0) == horizontalFirst;
        if (horizontal ? a.y() != b.y() : a.x() != b.x())
            return false;
    }
    // Vertices 0 and 2 are opposite corners, so min and max give the edges whatever the winding or
    // starting corner.
    double l = std::min(ring[0].x(), ring[2].x()), r = std::max(ring[0].x(), ring[2].x());
    double t = std::min(ring[0].y(), ring[2].y()), b = std::max(ring[0].y(), ring[2].y());
    *out = Rect(l, t, r - l, b - t);
    return true;
}

Rect ringsBounds(std::vector<Polygon> const& rings) {
    bool any = false;
    double l = 0, t = 0, r = 0, b = 0;
    for (Polygon const& ring : rings)
        for (Point const& p : ring) {
            // The first vertex seeds all four edges; starting from the zeros would pull the origin
            // into the bounds.
            if (!any) {
                l = r = p.x();
                t = b = p.y();
                any = true;
            }
            l = std::min(l, p.x()), r = std::max(r, p.x());
            t = std::min(t, p.y()), b = std::max(b, p.y());
        }
    return any ? Rect(l, t, r - l, b - t) : Rect();
}

// Even-odd crossing test over all rings.
bool ringsContain(std::vector<Polygon> const& rings, Point const& p) {
    bool inside = false;
    for (Polygon const& ring : rings) {
        std::size_t n = ring.size();
        // For an empty ring n - 1 wraps around, but the loop body never runs, so j is not used.
        for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
            Point const& a = ring[i];
            Point const& b = ring[j];
            // The strict test on both ends counts a vertex lying exactly at p.y for one side only,
            // so a ray through it is not counted twice. It also skips horizontal edges, which
            // keeps the division below from dividing by zero.
            if ((a.y() > p.y()) != (b.y() > p.y())) {
                double x = a.x() + (p.y() - a.y()) * (b.x() - a.x()) / (b.y() - a.y());
                // Only crossings to the right count. With a square from 0 to 10 and a hole from 4
                // to 6, the point (5,5) crosses at 6 and 10, an even number, so it is outside.
                if (p.x() < x)
                    inside = !inside;
            }
        }
    }
    return inside;
}

#ifdef CHARTPLUG_HAVE_CLIPPER

// Coordinates travel as integers in units of 2^-20.
double const kScale = 1048576.0;

ClipperLib::cInt toInt(double v) {
    // Rings of rectangular regions are not cleaned on entry; clamp them here as well.
    if (std::isnan(v))
        return 0;
    // The largest result is 2^40 * 2^20 = 2^60, which fits a signed 64-bit integer. A coordinate
    // of 1.5 becomes 1572864, and toRings divides by the same scale.
    return ClipperLib::cInt(std::llround(clampCoordinate(v) * kScale));
}

ClipperLib::Paths toPaths(std::vector<Polygon> const& rings) {
    ClipperLib::Paths paths;
    paths.reserve(rings.size());
    for (Polygon const& ring : rings) {
        ClipperLib::Path path;
        path.reserve(ring.size());
        for (Point const& p : ring)
            path.emplace_back(toInt(p.x()), toInt(p.y()));
        // Fewer than three points enclose nothing.
        if (path.size() >= 3)
            paths.push_back(std::move(path));
    }
    return paths;
}

std::vector<Polygon> toRings(ClipperLib::Paths const& paths) {
    std::vector<Polygon> rings;
    rings.reserve(paths.size());
    for (ClipperLib::Path const& path : paths) {
        Polygon ring;
        ring.reserve(path.size());
        for (ClipperLib::IntPoint const& p : path)
            ring.push_back(Point(double(p.X) / kScale, double(p.Y) / kScale));
        if (ring.size() >= 3)
            rings.push_back(std::move(ring));
    }
    return rings;
}

// Even-odd fill of subject and clip on both sides; the result's rings do not overlap.
std::vector<Polygon> clip(std::vector<Polygon> const& subject, std::vector<Polygon> const& other,
                          int operation, bool withClip) {
    ClipperLib::Clipper clipper;
    clipper.AddPaths(toPaths(subject), ClipperLib::ptSubject, true);
    // Without a clip operand, the union of the subject alone resolves its self-intersections and
    // shows whether it encloses any area.
    if (withClip)
        clipper.AddPaths(toPaths(other), ClipperLib::ptClip, true);
    ClipperLib::ClipType type = operation == OpIntersect  ? ClipperLib::ctIntersection
                                : operation == OpSubtract ? ClipperLib::ctDifference
                                                          : ClipperLib::ctUnion;
    ClipperLib::Paths solution;
    clipper.Execute(type, solution, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd);
    return toRings(solution);
}

#else

QPainterPath toQPath(std::vector<Polygon> const& rings) {
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    for (Polygon const& ring : rings) {
        QPolygonF polygon;
        for (Point const& p : ring)
            polygon << QPointF(p.x(), p.y());
        path.addPolygon(polygon);
        path.closeSubpath();
    }
    return path;
}

std::vector<Polygon> clip(std::vector<Polygon> const& subject, std::vector<Polygon> const& other,
                          int operation, bool withClip) {
    QPainterPath a = toQPath(subject);
    // This is the answer when there is no clip operand: the path's own fill with its
    // self-intersections resolved.
    QPainterPath result = a.simplified();
    if (withClip) {
        QPainterPath b = toQPath(other);
        result = operation == OpIntersect  ? a.intersected(b)
                 : operation == OpSubtract ? a.subtracted(b)
                                           : a.united(b);
    }
    std::vector<Polygon> rings;
    for (QPolygonF const& polygon : result.toSubpathPolygons()) {
        Polygon ring;
        for (QPointF const& p : polygon)
            ring.push_back(Point(p.x(), p.y()));
        // Subpath polygons can repeat their first point at the end; cleaning removes it, so the
        // size test below counts real corners.
        ring = cleanRing(ring);
        if (ring.size() >= 3)
            rings.push_back(ring);
    }
    return rings;
}

#endif

// Any failure inside the clipper (allocation, range) leaves an empty area.
std::vector<Polygon> safeClip(std::vector<Polygon> const& subject,
                              std::vector<Polygon> const& other, int operation, bool withClip) {
    try {
        return clip(subject, other, operation, withClip);
    } catch (...) {
        return std::vector<Polygon>();
    }
}

} // namespace

Region::Region(Rect const& r) {
    // Edges are compared after adding the size, so a negative width is turned round: left 10 and
    // width -4 give the span 6 to 10.
    double l = r.left(), t = r.top(), rt = r.left() + r.width(), b = r.top() + r.height();
    if (l > rt)
        std::swap(l, rt);
    if (t > b)
        std::swap(t, b);
    // An infinite edge would pass the ordering test below, so it needs a check of its own.
    // Returning early keeps the default members, which describe an empty region.
    if (!std::isfinite(l) || !std::isfinite(t) || !std::isfinite(rt) || !std::isfinite(b))
        return;
    // Written as negated comparisons so that zero width or height counts as empty, including a
    // size lost to rounding against a large coordinate.
    if (!(l < rt) || !(t < b))
        return;
    *this = fromBoxes({Box{l, t, rt, b}});
}

Region::Region(Polygon const& polygon) {
    try {
        Polygon ring = cleanRing(polygon);
        if (ring.size() < 3)
            return;
        Rect r;
        // A rectangle given as a polygon is stored as a box, so later operations with other box
        // regions avoid the clipper.
        if (isAxisAlignedRect(ring, &r)) {
            *this = Region(r);
            return;
        }
        // The original ring answers contains() exactly; the clipper's even-odd reading of
        // it only tells whether any area is enclosed at all.
        if (safeClip({ring}, {}, OpUnite, false).empty())
            return;
        m_polygonal = true;
        m_empty = false;
        // The bounds must be taken before the ring is moved into m_rings on the next line.
        m_bounds = ringsBounds({ring});
        m_rings.push_back(std::move(ring));
    } catch (...) {
        *this = Region();
    }
}

Region::Region(std::vector<Polygon> const& rings) {
    try {
        std::vector<Polygon> clean;
        for (Polygon const& ring : rings) {
            Polygon c = cleanRing(ring);
            if (c.size() >= 3)
                clean.push_back(std::move(c));
        }
        // A single ring goes through the polygon constructor, which may recognise a rectangle.
        // Several rings stay polygonal even if each is a rectangle, because overlaps cancel under
        // the even-odd rule and boxes cannot express that.
        if (clean.size() == 1) {
            *this = Region(clean[0]);
            return;
        }
        if (clean.empty() || safeClip(clean, {}, OpUnite, false).empty())
            return;
        *this = fromRings(std::move(clean));
    } catch (...) {
        *this = Region();
    }
}

// The boxes passed in must not overlap; this only merges neighbours and does not look for
// overlaps. An empty list gives an empty region.
Region Region::fromBoxes(std::vector<Box> boxes) {
    Region region;
    coalesce(boxes);
    if (boxes.empty())
        return region;
    double l = boxes[0].l, t = boxes[0].t, r = boxes[0].r, b = boxes[0].b;
    for (Box const& box : boxes) {
        l = std::min(l, box.l), t = std::min(t, box.t);
        r = std::max(r, box.r), b = std::max(b, box.b);
    }
    region.m_empty = false;
    region.m_bounds = Rect(l, t, r - l, b - t);
    region.m_boxes = std::move(boxes);
    return region;
}

Region Region::fromRings(std::vector<Polygon> rings) {
    Region region;
    if (rings.empty())
        return region;
    region.m_polygonal = true;
    region.m_empty = false;
    region.m_bounds = ringsBounds(rings);
    region.m_rings = std::move(rings);
    return region;
}

// Joins boxes that share a whole edge, so repeated cuts do not fragment the region.
void Region::coalesce(std::vector<Box>& boxes) {
    // Each merge restarts the scan, because the grown box may now share a whole edge with one
    // already passed over. Every merge removes a box, so the loop ends.
    bool merged = true;
    while (merged) {
        merged = false;
        for (std::size_t i = 0; i < boxes.size() && !merged; ++i)
            for (std::size_t j = i + 1; j < boxes.size() && !merged; ++j) {
                Box& a = boxes[i];
                Box const& b = boxes[j];
                // Exact comparison works because cutting copies edges instead of recomputing them.
                // Boxes spanning 0 to 4 and 4 to 6 with equal top and bottom become one from 0 to
                // 6.
                if (a.t == b.t && a.b == b.b && (a.r == b.l || b.r == a.l)) {
                    a.l = std::min(a.l, b.l), a.r = std::max(a.r, b.r);
                    merged = true;
                } else if (a.l == b.l && a.r == b.r && (a.b == b.t || b.b == a.t)) {
                    a.t = std::min(a.t, b.t), a.b = std::max(a.b, b.b);
                    merged = true;
                }
                // Erasing comes last, since a and b refer into the vector; both loops then stop on
                // merged.
                if (merged)
                    boxes.erase(boxes.begin() + std::ptrdiff_t(j));
            }
    }
}

std::vector<Region::Box> Region::subtractBoxes(std::vector<Box> const& from,
                                               std::vector<Box> const& cut) {
    // Each cut works on what earlier cuts left, so the pieces stay disjoint as long as the input
    // boxes are.
    std::vector<Box> pieces = from;
    for (Box const& c : cut) {
        std::vector<Box> next;
        next.reserve(pieces.size() + 4);
        for (Box const& a : pieces) {
            double l = std::max(a.l, c.l), r = std::min(a.r, c.r);
            double t = std::max(a.t, c.t), b = std::min(a.b, c.b);
            // Boxes that merely touch have no common area, and the piece is kept whole.
            if (!(l < r) || !(t < b)) {
                next.push_back(a);
                continue;
            }
            // Full-width bands above and below, then the two sides of the middle band.
            if (a.t < t)
                next.push_back(Box{a.l, a.t, a.r, t});
            if (b < a.b)
                next.push_back(Box{a.l, b, a.r, a.b});
            if (a.l < l)
                next.push_back(Box{a.l, t, l, b});
            if (r < a.r)
                next.push_back(Box{r, t, a.r, b});
        }
        pieces.swap(next);
    }
    return pieces;
}

Region Region::clipped(Region const& o, int operation) const {
    try {
        // This region is the subject and o the clip operand, an order that matters for
        // subtraction. A non-empty result is stored as rings even when its shape is a rectangle.
        return fromRings(safeClip(polygons(), o.polygons(), operation, true));
    } catch (...) {
        return Region();
    }
}

Region Region::intersect(Region const& o) const {
    if (isEmpty() || o.isEmpty())
        return Region();
    if (m_polygonal || o.m_polygonal)
        return clipped(o, OpIntersect);
    try {
        std::vector<Box> common;
        // Boxes within each operand are disjoint, so the pairwise overlaps are disjoint too and
        // can go straight to fromBoxes.
        for (Box const& a : m_boxes)
            for (Box const& c : o.m_boxes) {
                double l = std::max(a.l, c.l), r = std::min(a.r, c.r);
                double t = std::max(a.t, c.t), b = std::min(a.b, c.b);
                if (l < r && t < b)
                    common.push_back(Box{l, t, r, b});
            }
        return fromBoxes(std::move(common));
    } catch (...) {
        return Region();
    }
}

Region Region::subtract(Region const& o) const {
    if (isEmpty() || o.isEmpty())
        return *this;
    if (m_polygonal || o.m_polygonal)
        return clipped(o, OpSubtract);
    try {
        return fromBoxes(subtractBoxes(m_boxes, o.m_boxes));
    } catch (...) {
        return Region();
    }
}

Region Region::unite(Region const& o) const {
    if (isEmpty())
        return o;
    if (o.isEmpty())
        return *this;
    if (m_polygonal || o.m_polygonal)
        return clipped(o, OpUnite);
    try {
        std::vector<Box> all = m_boxes;
        // Only the part of o outside this region is added, which keeps the boxes disjoint. Uniting
        // 0..4 with 2..6 of equal height adds 4..6, and fromBoxes joins them into 0..6.
        for (Box const& b : subtractBoxes(o.m_boxes, m_boxes))
            all.push_back(b);
        return fromBoxes(std::move(all));
    } catch (...) {
        return Region();
    }
}

Region Region::translated(double dx, double dy) const {
    // A non-finite offset leaves the region where it is.
    if (isEmpty() || !std::isfinite(dx) || !std::isfinite(dy))
        return *this;
    try {
        if (!m_polygonal) {
            std::vector<Box> boxes = m_boxes;
            for (Box& b : boxes)
                b = Box{b.l + dx, b.t + dy, b.r + dx, b.b + dy};
            return fromBoxes(std::move(boxes));
        }
        Region moved = *this;
        for (Polygon& ring : moved.m_rings)
            for (Point& p : ring)
                p = Point(p.x() + dx, p.y() + dy);
        moved.m_bounds = m_bounds.translated(dx, dy);
        return moved;
    } catch (...) {
        return Region();
    }
}

Region Region::transformed(Matrix const& m) const {
    if (isEmpty())
        return *this;
    try {
        // With both cross terms zero a box maps to a box, so two opposite corners are enough.
        if (!m_polygonal && m.m12() == 0.0 && m.m21() == 0.0) {
            std::vector<Box> boxes;
            boxes.reserve(m_boxes.size());
            for (Box const& b : m_boxes) {
                Point p = m.map(Point(b.l, b.t)), q = m.map(Point(b.r, b.b));
                // A negative scale swaps the mapped corners; min and max restore the edge order
                // that the other methods rely on.
                Box mapped{std::min(p.x(), q.x()), std::min(p.y(), q.y()), std::max(p.x(), q.x()),
                           std::max(p.y(), q.y())};
                // Boxes flattened by a zero scale or pushed out of range are dropped, and the rest
                // survive.
                if (mapped.l < mapped.r && mapped.t < mapped.b && std::isfinite(mapped.l) &&
                    std::isfinite(mapped.t) && std::isfinite(mapped.r) && std::isfinite(mapped.b))
                    boxes.push_back(mapped);
            }
            return fromBoxes(std::move(boxes));
        }
        std::vector<Polygon> rings;
        for (Polygon const& ring : polygons())
            rings.push_back(m.map(ring));
        // The constructor cleans the mapped rings again, and a single ring that is still
        // axis-aligned becomes a box region.
        return Region(rings);
    } catch (...) {
        return Region();
    }
}

bool Region::contains(Point const& p) const {
    if (isEmpty() || !finite(p))
        return false;
    if (m_polygonal)
        return ringsContain(m_rings, p);
    // Half-open edges give a point on the border between two adjoining boxes to exactly one of
    // them.
    for (Box const& b : m_boxes)
        if (p.x() >= b.l && p.x() < b.r && p.y() >= b.t && p.y() < b.b)
            return true;
    return false;
}

std::vector<Rect> Region::rects() const {
    std::vector<Rect> out;
    if (isEmpty())
        return out;
    if (m_polygonal) {
        out.push_back(m_bounds);
        return out;
    }
    out.reserve(m_boxes.size());
    for (Box const& b : m_boxes)
        out.push_back(Rect(b.l, b.t, b.r - b.l, b.b - b.t));
    return out;
}

std::vector<Polygon> Region::polygons() const {
    if (m_polygonal)
        return m_rings;
    std::vector<Polygon> rings;
    rings.reserve(m_boxes.size());
    for (Box const& b : m_boxes)
        rings.push_back(
            Polygon{Point(b.l, b.t), Point(b.r, b.t), Point(b.r, b.b), Point(b.l, b.b)});
    return rings;
}

bool Region::operator==(Region const& o) const {
    if (isEmpty() || o.isEmpty())
        return isEmpty() == o.isEmpty();
    // Differing bounds settle the question only for boxes. Ring bounds cover every vertex,
    // including spikes that enclose no area, so polygonal regions need the full comparison.
    if (m_bounds != o.m_bounds && !m_polygonal && !o.m_polygonal)
        return false;
    return subtract(o).isEmpty() && o.subtract(*this).isEmpty();
}
