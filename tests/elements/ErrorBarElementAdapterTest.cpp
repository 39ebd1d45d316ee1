// Tests of the error-bar element: bar ends, hit interval, range test and drawing.
#include "ElementTestSupport.h"

#include "elements/ErrorBarElementAdapter.h"

#include <boost/any.hpp>

#include <cmath>
#include <limits>
#include <vector>

using namespace elementtest;
using Kind = RecordingPainter::Kind;

namespace {

class ErrorBarElement_ : public PlotFixture {};

// Ordered comparisons with NaN are false, so a NaN coordinate can never lie strictly between two
// bounds.
double const notANumber = std::numeric_limits<double>::quiet_NaN();

} // namespace

// Both amounts are signed offsets added to y in data units: 10 + 2 = 12 lands on device y 74 - 12
// = 62, and 10 - 2 = 8 lands on 66.
TEST_F(ErrorBarElement_, EndsFollowTheGraphTransform) {
    ErrorBarElementAdapter bar(&graph, Point(5, 10), 2.0f, -2.0f);
    bar.transform(graph.dataToDevice());
    EXPECT_EQ(bar.devicePoint(), device(5, 10));
    EXPECT_EQ(bar.upperEnd(), device(5, 12)); // (15, 62): above the point on the device
    EXPECT_EQ(bar.lowerEnd(), device(5, 8));  // (15, 66)

    // The point takes the matrix it is given; the ends always take the graph's own.
    bar.transform(Matrix(1, 0, 0, 1, 100, 200));
    // The matrix only shifts, by 100 and 200, so (5, 10) becomes (105, 210) while the ends stay
    // put.
    EXPECT_EQ(bar.devicePoint(), Point(105, 210));
    EXPECT_EQ(bar.upperEnd(), device(5, 12));
    EXPECT_EQ(bar.lowerEnd(), device(5, 8));
}

TEST_F(ErrorBarElement_, HitIntervalIsStrictlyInsideTheTruncatedBar) {
    ErrorBarElementAdapter bar(&graph, Point(5, 10), 2.0f, -2.0f);
    bar.setDataIndex(0, 1);
    // Hit tests compare device positions, so the transform has to run before them.
    bar.transform(graph.dataToDevice());
    // Half-size 1 before the first paint: x strictly between 14 and 16, y between 62 and 66.
    struct Case {
        double x, y;
        bool hit;
    } const cases[] = {
        {15, 64, true},  {15, 62.5, true},        {15.9, 65.9, true},      {14.1, 62.1, true},
        {15, 62, false}, {15, 66, false},         {14, 64, false},         {16, 64, false},
        {15, 61, false}, {notANumber, 64, false}, {15, notANumber, false}, {1e300, 64, false},
    };
    // Each position goes through contains() and toolTipAt(), which must agree. The rows cover the
    // inside, each edge, NaN and an x far beyond integer range; positions exactly on an edge miss.
    for (auto const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(bar.contains(Point(c.x, c.y)), c.hit);
        boost::any result;
        EXPECT_EQ(bar.toolTipAt(Point(c.x, c.y), result), c.hit ? HitToolTip : HitNothing);
        if (c.hit) {
            // The label comes from the fixture's cell for the key (0, 1) set above.
            EXPECT_EQ(boost::any_cast<std::wstring>(result), L"s0p1");
        }
    }
}

TEST_F(ErrorBarElement_, ZeroAmountsCollapseSoOnlySelectInSelects) {
    ErrorBarElementAdapter bar(&graph, Point(5, 10), 0.0f, 0.0f);
    bar.setDataIndex(0, 1);
    bar.transform(graph.dataToDevice());
    // Both ends sit at device (15, 64). No y is strictly between 64 and 64, so even the exact
    // centre misses.
    EXPECT_EQ(bar.upperEnd(), bar.lowerEnd());
    boost::any result;
    for (double dy : {-1.0, -0.5, 0.0, 0.5, 1.0}) {
        Point const at = device(5, 10) + Point(0, dy);
        EXPECT_FALSE(bar.contains(at));
        EXPECT_EQ(bar.toolTipAt(at, result), HitNothing);
        EXPECT_EQ(bar.selectAt(at, result, 0), HitNothing);
    }
    EXPECT_TRUE(result.empty());
    // The corners map to (14, 63) and (16, 65), a rectangle around the point. Region selection
    // therefore does not depend on the empty hit interval, and a bar without extent can still be
    // selected this way.
    EXPECT_EQ(bar.selectIn(Region(Rect(device(4, 11), device(6, 9))), 0), HitPoint);
    EXPECT_TRUE(model->isSelected(0, 1));
}

TEST_F(ErrorBarElement_, FlippedTransformNeverHits) {
    // Without a graph the ends follow the transform given: here larger y is lower down.
    ErrorBarElementAdapter bar(nullptr, Point(5, 10), 2.0f, -2.0f);
    // The identity leaves the ends at y 12 and 8. A hit needs y below the upper end and above the
    // lower one on a device whose y grows downwards, so here the interval is empty.
    bar.transform(Matrix(1, 0, 0, 1, 0, 0));
    EXPECT_GT(bar.upperEnd().y(), bar.lowerEnd().y());
    // Steps of 0.25 are exact in binary and sweep from below 8 to above 12, taking in both ends
    // and the space between.
    for (double y = 7; y <= 13; y += 0.25)
        EXPECT_FALSE(bar.contains(Point(5, y))) << y;
}

// The y range is -64 to 64. At y 63 the upper end reaches 65 and falls out, while at 62 it stops
// on 64 and still counts. The last row fails on x alone, as 200 exceeds 128.
TEST_F(ErrorBarElement_, InRangeOnlyWhenBothEndsAre) {
    struct Case {
        Point at;
        float plus, minus;
        bool inRange;
    } const cases[] = {
        {Point(5, 10), 2.0f, -2.0f, true},
        {Point(5, 63), 2.0f, -2.0f, false},  // the upper end leaves the range
        {Point(5, -63), 2.0f, -2.0f, false}, // the lower end leaves the range
        {Point(5, 62), 2.0f, -2.0f, true},   // inclusive bounds
        {Point(200, 0), 0.0f, 0.0f, false},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.y());
        ErrorBarElementAdapter bar(&graph, c.at, c.plus, c.minus);
        EXPECT_EQ(bar.isInRange(0), c.inRange);
    }
    // Without settings there are no bounds to compare with, and the answer is false rather than
    // true.
    graph.setSettings(nullptr);
    EXPECT_FALSE(ErrorBarElementAdapter(&graph, Point(5, 10), 1.0f, -1.0f).isInRange(0));
}

TEST_F(ErrorBarElement_, PaintsTheMarkerThenTheBarAndItsCaps) {
    auto style = newStyle(PointKind);
    style->setPattern(PointKind, 3);
    style->setSize(PointKind, 2.0);
    style->setColor(PointKind, Color(200, 0, 0));
    ErrorBarElementAdapter bar(&graph, Point(5, 10), 2.0f, -2.0f);
    bar.setStyle(style->primaryHandle(), false);
    bar.transform(graph.dataToDevice());
    RecordingPainter painter;
    // The ends are already device points, so the bar has to draw them under an identity matrix.
    // Left in place, this matrix would map (15, 62) a second time, to (25, 12).
    painter.setMatrix(graph.dataToDevice());
    bar.paint(painter, -1);

    Records const drawn = draws(painter);
    // Asserted because the checks below index up to drawn[3].
    ASSERT_EQ(drawn.size(), 4u);
    EXPECT_EQ(drawn[0].kind, Kind::DrawRect);
    // The vertical bar comes first, then the cap at the upper end and the cap at the lower end.
    // The caps reach 2 to each side of x 15, which is the style's size.
    std::vector<std::vector<Point>> const lines = {
        {Point(15, 62), Point(15, 66)},
        {Point(13, 62), Point(17, 62)},
        {Point(13, 66), Point(17, 66)},
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(drawn[i + 1].kind, Kind::DrawLine);
        EXPECT_EQ(drawn[i + 1].points, lines[i]);
        EXPECT_TRUE(drawn[i + 1].state.matrix.isIdentity());
        EXPECT_EQ(drawn[i + 1].state.pen.color(), Color(200, 0, 0));
        // The size of 2 sets the caps' reach but not the pen, which stays one unit wide.
        EXPECT_EQ(drawn[i + 1].state.pen.widthF(), 1.0);
    }
    // After the first paint the half-size is the style's: x now strictly between 13 and 17.
    EXPECT_TRUE(bar.contains(Point(13.5, 64)));
}
