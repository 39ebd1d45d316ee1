// Tests of Region: exact rectangle arithmetic, even-odd polygons and degenerate input.
#include "host/Region.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// Overlapping rectangles would be counted twice, so a sum equal to the expected area also speaks
// against pieces that overlap.
double area(std::vector<Rect> const& rects) {
    double a = 0;
    for (Rect const& r : rects)
        a += r.width() * r.height();
    return a;
}

// A five-pointed star drawn through every second vertex: its centre is a hole.
Polygon pentagram(double radius) {
    double const pi = 3.14159265358979323846;
    Polygon star;
    for (int k = 0; k < 5; ++k) {
        // Steps of 144 degrees are two fifths of a turn, which skips one vertex each time. The
        // start at -90 puts the first tip at (0, -radius).
        double a = (-90.0 + 144.0 * k) * pi / 180.0;
        star.push_back(Point(radius * std::cos(a), radius * std::sin(a)));
    }
    return star;
}

// The two diagonals cross at (5, 5), leaving one lobe at the left, one at the right, and open gaps
// above and below the crossing.
Polygon bowTie() {
    return Polygon{Point(0, 0), Point(10, 10), Point(10, 0), Point(0, 10)};
}

} // namespace

// Compares the remaining rectangles themselves, not just their area, so a rest cut into needless
// pieces fails too. A band equal to the area leaves an empty list, and one outside it leaves the
// area whole.
TEST(HostRegion, LayoutBandsAreCutExactly) {
    Region plot(Rect(0, 0, 400, 300));
    struct Case {
        Rect band;
        std::vector<Rect> rest;
    };
    std::vector<Case> cases = {
        {Rect(0, 0, 400, 30), {Rect(0, 30, 400, 270)}},
        {Rect(0, 270, 400, 30), {Rect(0, 0, 400, 270)}},
        {Rect(0, 0, 60, 300), {Rect(60, 0, 340, 300)}},
        {Rect(340, 0, 60, 300), {Rect(0, 0, 340, 300)}},
        {Rect(-10, -10, 420, 40), {Rect(0, 30, 400, 270)}}, // band wider than the area
        {Rect(0, 0, 400, 300), {}},
        {Rect(500, 0, 10, 10), {Rect(0, 0, 400, 300)}},
    };
    for (Case const& c : cases) {
        Region rest = plot.subtract(Region(c.band));
        EXPECT_EQ(rest.rects(), c.rest);
        EXPECT_EQ(rest.isEmpty(), c.rest.empty());
    }
    // Two successive cuts (title at the top, axis at the left) leave one exact rectangle.
    Region inner =
        plot.subtract(Region(Rect(0, 0, 400, 25.5))).subtract(Region(Rect(0, 0, 42.25, 300)));
    ASSERT_EQ(inner.rects().size(), 1u);
    // 400 - 42.25 = 357.75 and 300 - 25.5 = 274.5. Quarters and halves are exact in binary, so
    // plain equality is fair here.
    EXPECT_EQ(inner.boundingRect(), Rect(42.25, 25.5, 357.75, 274.5));
}

TEST(HostRegion, MiddleBandSplitsAndBooleansStayExact) {
    Region plot(Rect(0, 0, 400, 300));
    Region split = plot.subtract(Region(Rect(0, 100, 400, 50)));
    EXPECT_EQ(split.rects().size(), 2u);
    // The band takes y 100 to 150, leaving pieces 100 and 150 high.
    EXPECT_EQ(area(split.rects()), 400.0 * 250.0);
    EXPECT_EQ(split.boundingRect(), Rect(0, 0, 400, 300));
    EXPECT_TRUE(split.contains(Point(10, 99.999)));
    // The cut edge at y = 100 belongs to the removed band, whereas y = 150, the band's open bottom
    // edge, belongs to the lower piece.
    EXPECT_FALSE(split.contains(Point(10, 100)));
    EXPECT_TRUE(split.contains(Point(10, 150)));

    EXPECT_EQ(plot.intersect(Region(Rect(350, 250, 100, 100))).rects(),
              std::vector<Rect>{Rect(350, 250, 50, 50)});
    // Filling the band back gives the plot area again, however the pieces were cut.
    Region refilled = split.unite(Region(Rect(0, 100, 400, 50)));
    // Equality has to depend on the covered area and not on the history of cuts; the next check
    // asks further that the touching pieces are merged into one rectangle.
    EXPECT_EQ(refilled, plot);
    EXPECT_EQ(refilled.rects(), std::vector<Rect>{Rect(0, 0, 400, 300)});
    // A hole in the middle: four pieces, the same area as the arithmetic says.
    Region holed = plot.subtract(Region(Rect(100, 100, 50, 50)));
    EXPECT_EQ(area(holed.rects()), 400.0 * 300.0 - 2500.0);
    EXPECT_FALSE(holed.contains(Point(120, 120)));
    EXPECT_NE(holed, plot);
    // Fractional edges survive a cut unchanged.
    Rect band(0.1, 0.2, 100.3, 10.1);
    Region cut = Region(Rect(0.1, 0.2, 100.3, 50.7)).subtract(Region(band));
    ASSERT_EQ(cut.rects().size(), 1u);
    // 0.2 + 10.1 is rounded in binary, so this holds only if the cut reuses the band's edge value
    // as it is, with no snapping to a grid or recomputing.
    EXPECT_EQ(cut.rects()[0].top(), band.bottom());
}

// Left and top edges belong to a region, right and bottom ones don't, so a point on the border of
// two touching rectangles lies in just one of them. A NaN coordinate lies in none.
TEST(HostRegion, HalfOpenContainment) {
    Region r(Rect(0, 0, 10, 10));
    EXPECT_TRUE(r.contains(Point(0, 0)));
    EXPECT_FALSE(r.contains(Point(10, 5)));
    EXPECT_FALSE(r.contains(Point(5, 10)));
    EXPECT_FALSE(r.contains(Point(NAN, 5)));
}

TEST(HostRegion, BowTieIsFilledEvenOdd) {
    Region tie(bowTie());
    EXPECT_FALSE(tie.isEmpty());
    EXPECT_FALSE(tie.isRectangular());
    EXPECT_EQ(tie.boundingRect(), Rect(0, 0, 10, 10));
    EXPECT_TRUE(tie.contains(Point(2, 5)));
    EXPECT_TRUE(tie.contains(Point(8, 5)));
    EXPECT_FALSE(tie.contains(Point(5, 2)));
    EXPECT_FALSE(tie.contains(Point(5, 8)));
    // Only the lobes count: a box over the upper gap meets nothing.
    EXPECT_TRUE(tie.intersect(Region(Rect(4, 0, 2, 3))).isEmpty());
    EXPECT_FALSE(tie.intersect(Region(Rect(0, 4, 2, 2))).isEmpty());
}

TEST(HostRegion, PentagramHasAHoleAndTips) {
    Region star(pentagram(10));
    EXPECT_FALSE(star.isEmpty());
    // The outline winds twice around the centre: a nonzero winding rule would fill it, even-odd
    // leaves it open.
    EXPECT_FALSE(star.contains(Point(0, 0)));
    EXPECT_TRUE(star.contains(Point(0, -8)));
    // The inner pentagon's sides are about 3.1 from the centre, so this box, whose corners are 1.4
    // away, lies wholly in the hole.
    EXPECT_TRUE(star.intersect(Region(Rect(-1, -1, 2, 2))).isEmpty());
    Region tip = star.intersect(Region(Rect(-1, -10, 2, 3)));
    EXPECT_FALSE(tip.isEmpty());
    EXPECT_TRUE(tip.contains(Point(0, -8)));
    EXPECT_TRUE(star.subtract(Region(star.boundingRect())).isEmpty());
    // Boolean results are even-odd too: the hole stays a hole after a union.
    Region joined = star.unite(Region(Rect(20, 20, 5, 5)));
    EXPECT_FALSE(joined.contains(Point(0, 0)));
    EXPECT_TRUE(joined.contains(Point(0, -8)));
    EXPECT_TRUE(joined.contains(Point(22, 22)));
}

TEST(HostRegion, RingsTogetherMakeHoles) {
    Polygon outer{Point(0, 0), Point(10, 0), Point(10, 10), Point(0, 10)};
    Polygon inner{Point(3, 3), Point(7, 3), Point(7, 7), Point(3, 7)};
    // Both rings run in the same direction, so the hole comes from the even-odd count alone: a ray
    // from (5, 5) crosses two edges, one from (1, 1) an odd number.
    Region frame(std::vector<Polygon>{outer, inner});
    EXPECT_TRUE(frame.contains(Point(1, 1)));
    EXPECT_FALSE(frame.contains(Point(5, 5)));
    EXPECT_EQ(frame.boundingRect(), Rect(0, 0, 10, 10));
}

TEST(HostRegion, AxisAlignedPolygonsAndTransformsStayExact) {
    // The last point repeats the first; an explicitly closed ring must give the same square as an
    // open one.
    Region square(Polygon{Point(0, 0), Point(10, 0), Point(10, 10), Point(0, 10), Point(0, 0)});
    EXPECT_TRUE(square.isRectangular());
    EXPECT_EQ(square, Region(Rect(0, 0, 10, 10)));

    Region band = Region(Rect(0, 0, 400, 300)).subtract(Region(Rect(0, 100, 400, 50)));
    // Maps x to 2x + 10 and y to 300 - y, so the area becomes x 10 to 810 and the gap at y 100 to
    // 150 moves to 150 to 200.
    Matrix flip(2, 0, 0, -1, 10, 300);
    Region mapped = band.transformed(flip);
    // True although the region consists of two rectangles: the property is about axis-aligned
    // pieces, not about being a single one.
    EXPECT_TRUE(mapped.isRectangular());
    EXPECT_EQ(mapped.boundingRect(), Rect(10, 0, 800, 300));
    EXPECT_FALSE(mapped.contains(Point(20, 175)));
    Matrix quarter;
    quarter.rotate(90);
    // The turn takes (x, y) to (-y, x). The cosine of 90 degrees computed in doubles is about
    // 6e-17 rather than 0, and none of that may show in the edges.
    EXPECT_EQ(Region(Rect(0, 0, 10, 20)).transformed(quarter), Region(Rect(-20, 0, 20, 10)));
}

TEST(HostRegion, EmptyAndDegenerateInput) {
    double const inf = std::numeric_limits<double>::infinity();
    Region empty;
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_EQ(empty.boundingRect(), Rect());
    EXPECT_TRUE(empty.rects().empty());
    // Zero width, NaN and infinite sizes or positions all give the empty region instead of an
    // error.
    for (Rect r :
         {Rect(0, 0, 0, 10), Rect(0, 0, NAN, 10), Rect(0, 0, inf, 10), Rect(-inf, 0, 5, 5)})
        EXPECT_TRUE(Region(r).isEmpty());
    // Negative sizes are normalised.
    EXPECT_EQ(Region(Rect(10, 10, -10, -5)), Region(Rect(0, 5, 10, 5)));
    // In turn: no points, too few points, points on one line, and points that each have a
    // coordinate that isn't finite.
    for (Polygon p : {Polygon{}, Polygon{Point(0, 0), Point(1, 1)},
                      Polygon{Point(0, 0), Point(5, 5), Point(10, 10)},
                      Polygon{Point(NAN, 0), Point(inf, 1), Point(0, NAN)}})
        EXPECT_TRUE(Region(p).isEmpty());

    Region box(Rect(0, 0, 10, 10));
    EXPECT_EQ(box.subtract(empty), box);
    EXPECT_EQ(box.unite(empty), box);
    EXPECT_TRUE(box.intersect(empty).isEmpty());
    EXPECT_EQ(empty.unite(box), box);
    // Subtracting a crossing outline from itself must not leave slivers along the slanted edges.
    EXPECT_TRUE(Region(bowTie()).subtract(Region(bowTie())).isEmpty());
}

TEST(HostRegion, NonFiniteAndHugeCoordinatesDoNotThrow) {
    double const inf = std::numeric_limits<double>::infinity();
    Polygon withNan{Point(0, 0), Point(10, 0), Point(NAN, NAN), Point(10, 10)};
    // Products of such coordinates overflow a double: 1e300 times 1e300 is infinity, so geometry
    // on the raw values would end in infinities and NaN.
    Polygon huge{Point(-1e300, -1e300), Point(1e300, -1e300), Point(0, 1e300)};
    Polygon mixed{Point(0, 0), Point(inf, 0), Point(1e200, 1e200), Point(-5, 3)};
    EXPECT_NO_THROW({
        Region a(withNan);
        Region b(huge);
        Region c(mixed);
        Region box(Rect(-1e300, -1e300, 1e300, 1e300));
        (void)a.unite(b).subtract(c).intersect(box).contains(Point(1, 1));
        (void)b.intersect(Region(Rect(0, 0, 1, 1))).boundingRect();
        (void)box.translated(inf, 0);
        (void)box.transformed(Matrix(NAN, 0, 0, 1, 0, 0));
    });
    // The NaN vertex is skipped: a triangle remains.
    Region triangle(withNan);
    EXPECT_FALSE(triangle.isEmpty());
    // What remains is (0, 0), (10, 0), (10, 10), which holds the points with y below x.
    EXPECT_TRUE(triangle.contains(Point(9, 5)));
    // A huge triangle still covers the origin after clamping.
    EXPECT_TRUE(Region(huge).contains(Point(0, 0)));
    EXPECT_FALSE(Region(huge).intersect(Region(Rect(0, 0, 1, 1))).isEmpty());
}
