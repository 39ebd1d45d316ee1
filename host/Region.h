// Region: an area of the plane, exact for unions of rectangles, even-odd filled polygons.
#pragma once

#include "host/Matrix.h"
#include "host/Point.h"
#include "host/Polygon.h"
#include "host/Rect.h"

#include <vector>

// A region built only from rectangles keeps a set of non-overlapping rectangles and is
// exact under intersect/subtract/unite. Once a polygon takes part, the region is a set of
// rings filled by the even-odd rule; boolean operations between such regions go through a
// polygon clipper. No operation throws: degenerate or non-finite input gives less area,
// never an exception.
class Region {
public:
    Region() = default;
    // Empty when the rectangle is empty or not finite; negative sizes are normalised.
    Region(Rect const& r);
    // Even-odd fill of the closed polygon; self-intersections allowed.
    Region(Polygon const& polygon);
    // Even-odd fill of all the rings together (a ring inside another makes a hole).
    explicit Region(std::vector<Polygon> const& rings);

    Region intersect(Region const& o) const;
    Region subtract(Region const& o) const;
    Region unite(Region const& o) const;
    Region translated(double dx, double dy) const;
    // Rectangular regions stay exact under matrices without rotation or shear.
    Region transformed(Matrix const& m) const;

    // Rect regions: half-open like Rect::contains. Polygon regions: even-odd test on rings.
    bool contains(Point const& p) const;
    bool isEmpty() const { return m_empty; }
    // Rect() for an empty region.
    Rect boundingRect() const { return m_bounds; }
    // True when the region is a set of rectangles (exact).
    bool isRectangular() const { return !m_polygonal; }
    // The rectangles of a rectangular region; a polygonal one gives its bounding rectangle.
    std::vector<Rect> rects() const;
    // The rings of the area (even-odd); rectangles become four-corner rings.
    std::vector<Polygon> polygons() const;

    // Same area (compared by subtracting both ways).
    bool operator==(Region const& o) const;
    bool operator!=(Region const& o) const { return !(*this == o); }

private:
    // A rectangle by its edges, so that cutting never recomputes an edge from a size.
    struct Box {
        double l, t, r, b;
    };

    static Region fromBoxes(std::vector<Box> boxes);
    static Region fromRings(std::vector<Polygon> rings);
    static std::vector<Box> subtractBoxes(std::vector<Box> const& from,
                                          std::vector<Box> const& cut);
    static void coalesce(std::vector<Box>& boxes);
    Region clipped(Region const& o, int operation) const;

    bool m_polygonal = false;
    bool m_empty = true;
    Rect m_bounds;
    std::vector<Box> m_boxes;     // rectangular regions
    std::vector<Polygon> m_rings; // polygonal regions
};
