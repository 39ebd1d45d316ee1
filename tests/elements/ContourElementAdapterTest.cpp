// Tests of the contour element: B-spline samples, border closing, region and host mark.
#include "ElementTestSupport.h"

#include "elements/ContourElementAdapter.h"
#include "elements/PointElementAdapter.h"
#include "interfaces/ContourElementBackDoor.h"
#include "interfaces/RegionElement.h"

#include <boost/make_shared.hpp>

#include <functional>
#include <string>
#include <vector>

using namespace elementtest;
using Kind = RecordingPainter::Kind;

namespace {

// Contours here belong to series 2 and have no point number of their own; their vertices carry the
// keys (2, 0), (2, 1) and so on.
class ContourElement_ : public PlotFixture {
protected:
    boost::shared_ptr<ContourElementAdapter> contourOf(std::vector<Point> const& vertices) {
        auto contour = boost::make_shared<ContourElementAdapter>(&graph);
        contour->setDataIndex(2, -1);
        add(*contour, vertices);
        return contour;
    }

    static void add(ContourElementAdapter& contour, std::vector<Point> const& vertices) {
        // Numbering goes on from the vertices already there, so a second call extends the contour
        // without repeating a key.
        int j = int(contour.points().size());
        for (Point const& v : vertices)
            contour.addPoint(2, j++, v);
    }
};

/// The uniform cubic B-spline of a knot span from its basis functions, u in [0, 1).
Point splinePoint(Point const& p0, Point const& p1, Point const& p2, Point const& p3, double u) {
    // The four weights add up to 1. At u = 0 they are 1/6, 4/6, 1/6 and 0, so the curve is drawn
    // towards its control vertices but does not in general pass through them.
    double const b0 = (1 - u) * (1 - u) * (1 - u) / 6;
    double const b1 = (3 * u * u * u - 6 * u * u + 4) / 6;
    double const b2 = (-3 * u * u * u + 3 * u * u + 3 * u + 1) / 6;
    double const b3 = u * u * u / 6;
    return Point(b0 * p0.x() + b1 * p1.x() + b2 * p2.x() + b3 * p3.x(),
                 b0 * p0.y() + b1 * p1.y() + b2 * p2.y() + b3 * p3.y());
}

/// Checks every sample of the curve against the basis-function form, with control vertex
/// j given by `control`.
void expectSamples(PainterPath const& path, int n, std::function<Point(int)> const& control,
                   int firstSample) {
    // Each of the n segments gives nine samples, at u = 0.1 to 0.9. The knots themselves are left
    // out, so neighbouring segments share no sample.
    ASSERT_EQ(path.elementCount(), firstSample + n * 9);
    // Segment i uses the control vertices i - 3 to i. Over the loop that is -1 to n + 1, so
    // `control` must also answer for one index before the first vertex and two after the last.
    for (int i = 2; i <= n + 1; ++i) {
        for (int k = 1; k <= 9; ++k) {
            SCOPED_TRACE(testing::Message() << "segment " << i << " sample " << k);
            int const e = firstSample + (i - 2) * 9 + (k - 1);
            EXPECT_EQ(path.elementAt(e).type, PainterPath::LineTo);
            Point const want =
                splinePoint(control(i - 3), control(i - 2), control(i - 1), control(i), k / 10.0);
            expectNear(path.elementAt(e).point(), want, 1e-12);
        }
    }
}

} // namespace

// --- curve ---

TEST_F(ContourElement_, ClosedContourIsASmoothLoopOfNineSamplesPerVertex) {
    // The contour counts as closed because its last vertex repeats the first. That leaves three
    // distinct vertices, though all four get a segment.
    std::vector<Point> const v = {Point(1, 1), Point(3, 1), Point(3, 3), Point(1, 1)};
    auto contour = contourOf(v);
    contour->update();
    EXPECT_TRUE(contour->isClosed());
    EXPECT_TRUE(contour->isSmooth());
    PainterPath const& curve = contour->path();
    ASSERT_EQ(curve.elementCount(), 1 + 36);
    EXPECT_EQ(curve.elementAt(0).type, PainterPath::MoveTo);
    EXPECT_EQ(curve.elementAt(0).point(), curve.elementAt(1).point()); // a move to sample one
    // Period n - 1: the contour is the cycle V0, V1, V2.
    expectSamples(
        curve, 4, [&](int j) { return v[std::size_t(((j % 3) + 3) % 3)]; }, 1);
    // The last segment runs over the control vertices of the first.
    for (int k = 0; k < 9; ++k)
        expectNear(curve.elementAt(1 + 27 + k).point(), curve.elementAt(1 + k).point(), 1e-12);
    // A smooth curve is kept whole in path() and is not split into pieces. The polygon holds the
    // vertices as given, not the samples.
    EXPECT_TRUE(contour->pieces().empty());
    EXPECT_EQ(contour->polygon().points(), v);
}

// The control vertices beyond an end are made up from that end alone. If its vertex lies outside
// the settings' range the vertex is repeated; if it lies inside, the list wraps round as though
// the contour were a cycle.
TEST_F(ContourElement_, OpenContourIsClampedOrWrappedByItsEnds) {
    struct Case {
        char const* name;
        std::vector<Point> vertices;
        bool wrapBefore; // the first vertex lies inside the settings' range
        bool wrapAfter;  // the last vertex does
    } const cases[] = {
        {"ends outside",
         {Point(-10, 0), Point(2, 5), Point(4, 0), Point(6, 5), Point(200, 0)},
         false,
         false},
        {"ends inside", {Point(10, 0), Point(20, 5), Point(30, 0), Point(40, 5)}, true, true},
        // Each end decides for itself, by its own vertex.
        {"first inside", {Point(10, 0), Point(20, 5), Point(30, 0), Point(200, 5)}, true, false},
        {"last inside", {Point(-10, 0), Point(20, 5), Point(30, 0), Point(40, 5)}, false, true},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto contour = contourOf(c.vertices);
        contour->update();
        EXPECT_FALSE(contour->isClosed());
        int const n = int(c.vertices.size());
        auto const& v = c.vertices;
        PainterPath const& curve = contour->path();
        ASSERT_GT(curve.elementCount(), 0);
        EXPECT_EQ(curve.elementAt(0).type, PainterPath::MoveTo);
        // An open curve starts at its first vertex itself, whereas a closed one starts at its
        // first sample.
        EXPECT_EQ(curve.elementAt(0).point(), v.front());
        expectSamples(
            curve, n,
            [&](int j) {
                if (0 <= j && j < n)
                    return v[std::size_t(j)];
                if (!(j < 0 ? c.wrapBefore : c.wrapAfter))
                    return j < 0 ? v.front() : v.back();
                // The wrap uses a period of n - 1, as for a closed contour. With four vertices
                // index -1 becomes 2, and 4 and 5 become 1 and 2.
                return v[std::size_t(j < 0 ? j + (n - 1) : j - (n - 1))];
            },
            1);
    }
}

// An update with too few vertices switches smoothing off, and later vertices do not switch it on
// again. A contour that is to be smooth must therefore have at least three vertices before its
// first update.
TEST_F(ContourElement_, FewerThanThreeVerticesDrawStraightForGood) {
    auto contour = contourOf({Point(1, 1), Point(5, 2)});
    contour->update();
    EXPECT_FALSE(contour->isSmooth());
    EXPECT_EQ(pathPoints(contour->path()), (std::vector<Point>{Point(1, 1), Point(5, 2)}));

    add(*contour, {Point(7, 4), Point(9, 9)});
    contour->update();
    EXPECT_FALSE(contour->isSmooth());
    // The fourth vertex completes a straight piece. The open path then starts again from that same
    // vertex, so that the line would continue without a gap.
    ASSERT_EQ(contour->pieces().size(), 1u);
    EXPECT_EQ(pathPoints(contour->pieces()[0]),
              (std::vector<Point>{Point(1, 1), Point(5, 2), Point(7, 4), Point(9, 9)}));
    EXPECT_EQ(pathPoints(contour->path()), (std::vector<Point>{Point(9, 9)}));
}

TEST_F(ContourElement_, SecondUpdateGivesTheSameGeometry) {
    // The second contour runs from the top border to the right one, so its polygon gains a corner.
    // A rebuild that did not start afresh would add that corner twice.
    for (auto const& vertices :
         {std::vector<Point>{Point(1, 1), Point(3, 1), Point(3, 3), Point(1, 1)},
          std::vector<Point>{Point(10, 64), Point(40, 30), Point(80, 20), Point(128, 10)}}) {
        auto contour = contourOf(vertices);
        contour->update();
        // These are copies, not references, so the second update cannot change the values it is
        // compared with.
        PainterPath const curve = contour->path();
        Polygon const polygon = contour->polygon();
        Region const region = contour->region();
        contour->update();
        EXPECT_EQ(contour->path(), curve);
        EXPECT_EQ(contour->polygon(), polygon);
        EXPECT_EQ(contour->region(), region);
    }
}

// --- enclosed area ---

TEST(ContourBorder, ClosingAlongTheDataBorder) {
    struct Case {
        char const* name;
        double xmax, ymax; // the rectangle is [0, xmax] x [0, ymax]
        Point first, last;
        std::vector<Point> corners;
    } const cases[] = {
        {"end on the right, start at the bottom",
         1,
         1,
         Point(0.2, 0),
         Point(1, 0.7),
         {Point(1, 0)}},
        {"start on the left, end at the top", 1, 1, Point(0, 0.3), Point(0.6, 1), {Point(0, 1)}},
        {"top to bottom, nearer the left",
         10,
         10,
         Point(1, 10),
         Point(2, 0),
         {Point(0, 0), Point(0, 10)}},
        {"bottom to top, nearer the left",
         10,
         10,
         Point(1, 0),
         Point(2, 10),
         {Point(0, 10), Point(0, 0)}},
        {"top to bottom, nearer the right",
         10,
         10,
         Point(8, 10),
         Point(9, 0),
         {Point(10, 0), Point(10, 10)}},
        {"top to bottom, centred: right",
         10,
         10,
         Point(4, 10),
         Point(6, 0),
         {Point(10, 0), Point(10, 10)}},
        {"left to right", 10, 10, Point(0, 3), Point(10, 7), {}},
        {"along the left border", 10, 10, Point(0, 2), Point(0, 8), {}},
        {"along the top border", 10, 10, Point(2, 10), Point(8, 10), {}},
        {"inside", 10, 10, Point(3, 3), Point(6, 6), {}},
        {"0.005 from the top counts as on it",
         10,
         10,
         Point(3, 9.995),
         Point(10, 5),
         {Point(10, 9.995)}},
        {"0.02 from the top does not", 10, 10, Point(3, 9.98), Point(10, 5), {}},
        {"both corner rules", 1, 1, Point(0.005, 0), Point(1, 1), {Point(1, 0), Point(0.005, 1)}},
        {"a corner already closes top to bottom",
         10,
         10,
         Point(5, 10),
         Point(10, 0),
         {Point(10, 10)}},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        // The middle vertex sits at the centre, away from the borders, so only the two ends can
        // decide which corners are added.
        Polygon polygon{c.first, Point(c.xmax / 2, c.ymax / 2), c.last};
        ContourElementAdapter::closeAlongBorder(polygon, 0, c.xmax, 0, c.ymax);
        ASSERT_EQ(polygon.size(), 3 + c.corners.size());
        // A corner takes its coordinate from the end, not from the border: a start at y = 9.995
        // counts as on the top border, yet its corner is (10, 9.995) and not (10, 10).
        for (std::size_t i = 0; i < c.corners.size(); ++i)
            EXPECT_EQ(polygon[3 + i], c.corners[i]);
    }
}

TEST_F(ContourElement_, OpenContourClosesAlongTheSettingsBorder) {
    auto contour = contourOf({Point(10, 64), Point(60, 40), Point(100, 20), Point(128, 30)});
    Polygon const& polygon = contour->polygon(); // dirty: rebuilt on the way
    ASSERT_EQ(polygon.size(), 5u);
    // The contour ends on the right border at x = 128 and starts on the top border at y = 64,
    // which gives the corner (128, 64).
    EXPECT_EQ(polygon[4], Point(128, 64));
    // This point is inside only because of the added corner. A straight line from the last vertex
    // back to the first passes x = 110 at about y = 35, well below it.
    EXPECT_TRUE(contour->region().contains(Point(110, 50)));
    EXPECT_FALSE(contour->region().contains(Point(20, 10)));

    graph.setSettings(nullptr); // no border to close along
    // Setting the key again drops the old vertices, so the same contour can be filled afresh.
    contour->setDataIndex(2, -1);
    add(*contour, {Point(10, 64), Point(60, 40), Point(100, 20), Point(128, 30)});
    EXPECT_EQ(contour->polygon().size(), 4u);
}

TEST_F(ContourElement_, RegionOfADirtyContourFollowsTheCurrentVertices) {
    auto contour = contourOf({Point(1, 1), Point(3, 1), Point(3, 3), Point(1, 1)});
    // This first read builds the region, so the contour holds a finished one when its vertices are
    // replaced below.
    EXPECT_TRUE(contour->region().contains(Point(2.5, 1.5)));
    contour->setDataIndex(2, -1);
    add(*contour, {Point(20, 20), Point(30, 20), Point(30, 30), Point(20, 20)});
    EXPECT_TRUE(contour->isDirty());
    // Reading the region of a dirty contour rebuilds it first and clears the dirty flag. Without
    // that the caller would get the area of the old triangle.
    Region const& region = contour->region();
    EXPECT_FALSE(contour->isDirty());
    EXPECT_TRUE(region.contains(Point(28, 22)));
    EXPECT_FALSE(region.contains(Point(2.5, 1.5)));
}

TEST_F(ContourElement_, SelfIntersectingContourFillsEvenOdd) {
    // The edges cross at (51, 1), which leaves one triangle on the left and one on the right. The
    // points above and below the crossing lie outside both. No end is on a border, so no corner is
    // added.
    auto contour = contourOf({Point(50, 0), Point(52, 2), Point(52, 0), Point(50, 2)});
    Region const& region = contour->region();
    EXPECT_TRUE(region.contains(Point(50.5, 1)));
    EXPECT_TRUE(region.contains(Point(51.5, 1)));
    EXPECT_FALSE(region.contains(Point(51, 0.5)));
    EXPECT_FALSE(region.contains(Point(51, 1.5)));
}

TEST_F(ContourElement_, EmptiedContourDrawsNothing) {
    // Two vertices switch smoothing off; five then leave finished straight pieces.
    auto contour = contourOf({Point(1, 1), Point(2, 2)});
    contour->update();
    add(*contour, {Point(3, 1), Point(4, 2), Point(5, 1)});
    RecordingPainter before;
    // Painting a dirty contour rebuilds it, so no update() is needed here.
    contour->paint(before, -1);
    ASSERT_FALSE(contour->pieces().empty());

    // The vertices go at once, but the finished pieces would still be drawn if the next paint did
    // not rebuild the contour.
    contour->setDataIndex(2, -1);
    RecordingPainter painter;
    contour->paint(painter, -1);
    EXPECT_TRUE(contour->pieces().empty());
    EXPECT_TRUE(contour->path().isEmpty());
    EXPECT_EQ(contour->polygon().size(), 0u);
    EXPECT_TRUE(contour->region().isEmpty());
    // Paint may still issue draw calls for an emptied contour, as long as their paths are empty.
    for (auto const& r : draws(painter)) {
        ASSERT_EQ(r.kind, Kind::DrawPath);
        EXPECT_TRUE(r.path.isEmpty());
    }
}

// --- style and host interfaces ---

TEST_F(ContourElement_, StrokesInTheContourColour) {
    // Line and contour colours differ, so the pen shows which was used: the colour comes from the
    // contour entry, the width from the line entry.
    auto style = newStyle(LineKind);
    style->setColor(LineKind, Color(0, 255, 0));
    style->setColor(ContourKind, Color(255, 0, 0));
    style->setSize(LineKind, 3.0);
    auto contour = contourOf({Point(1, 1), Point(3, 1), Point(3, 3), Point(1, 1)});
    contour->setStyle(style->primaryHandle(), false);
    RecordingPainter painter;
    contour->paint(painter, -1);
    Records const drawn = draws(painter);
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.back().state.pen.color(), Color(255, 0, 0));
    EXPECT_EQ(drawn.back().state.pen.widthF(), 3.0);
    // The whole curve goes out in one path: one move and 4 * 9 samples.
    EXPECT_EQ(drawn.back().path.elementCount(), 37);
    EXPECT_EQ(contour->color(), Color(255, 0, 0));
}

TEST_F(ContourElement_, HostReachesRegionAndMarkThroughItsInterfaces) {
    boost::shared_ptr<GraphElement> element =
        contourOf({Point(1, 1), Point(3, 1), Point(3, 3), Point(1, 1)});
    // The caller holds only the base pointer, so it reaches both interfaces by a cast at run time.
    // This works only while the contour class derives publicly from each of them.
    auto* area = dynamic_cast<RegionElement*>(element.get());
    auto* mark = dynamic_cast<ContourElementBackDoor*>(element.get());
    ASSERT_NE(area, nullptr);
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(area->polygon().size(), 4u);
    EXPECT_FALSE(area->region().isEmpty());
    // Neither mark is set at first. Afterwards they exclude each other: setting one clears the
    // other.
    EXPECT_FALSE(mark->isMarkZero());
    EXPECT_FALSE(mark->isMarkOne());
    mark->setMarkZero();
    EXPECT_TRUE(mark->isMarkZero());
    EXPECT_FALSE(mark->isMarkOne());
    mark->setMarkOne();
    EXPECT_FALSE(mark->isMarkZero());
    EXPECT_TRUE(mark->isMarkOne());
}
