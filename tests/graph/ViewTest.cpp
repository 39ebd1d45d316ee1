// Tests of zoom, zoom about a position, pan, view reset and the zoom limits.
#include "GraphFixture.h"

#include "elements/PointElementAdapter.h"

using namespace graphtest;

namespace {

using ViewTest = GraphFixture;

// Exercises a graph's view through zoom, pan, reset and limit calls, then checks factors, matrices
// and mapped points. Data passes first through the view transform, which these calls change, and
// then through the base transform, which depends on the layout. Tests therefore call layout(), or
// load() when they need series elements, before they compare device positions. Zoom calls multiply
// the current factors, so every expected value depends on the calls before it.
TEST_F(ViewTest, FreshGraphHasNoZoomAndDefaultLimits) {
    EXPECT_EQ(graph.zoomX(), 1.0);
    EXPECT_EQ(graph.zoomY(), 1.0);
    EXPECT_EQ(graph.minZoomPercent(), 100);
    EXPECT_EQ(graph.maxZoomPercent(), 1000);
    EXPECT_FALSE(graph.isZoomLimited());
    EXPECT_TRUE(graph.viewTransform().isIdentity());
}

// The larger factor can change axis: after (2, 3) it is y's 3, then multiplying by (2, 0.5) gives
// x = 4 and y = 1.5, so it becomes x's 4.
TEST_F(ViewTest, ZoomFactorIsTheLargerFactorUntilReset) {
    layout();
    graph.zoom(2, 3);
    EXPECT_EQ(graph.zoomFactor(), 3.0);
    graph.zoom(2, 0.5);
    EXPECT_EQ(graph.zoomX(), 4.0);
    EXPECT_EQ(graph.zoomY(), 1.5);
    EXPECT_EQ(graph.zoomFactor(), 4.0);
    // Panning first makes the exact comparison below also prove that the reset drops the
    // translation, not just the factors.
    graph.pan(10, 10);
    graph.resetView();
    EXPECT_EQ(graph.zoomX(), 1.0);
    EXPECT_EQ(graph.zoomY(), 1.0);
    EXPECT_EQ(graph.dataToDevice(), graph.baseTransform());
}

// The scale acts on data coordinates before the base transform, so (1, 1) lands where (2, 3) was
// while (0, 0) stays put.
TEST_F(ViewTest, ZoomScalesAboutTheDataOrigin) {
    layout();
    graph.zoom(2, 3);
    expectNear(toDevice(0, 0), graph.baseTransform().map(Point(0, 0)));
    expectNear(toDevice(1, 1), graph.baseTransform().map(Point(2, 3)));
    expectMatrixNear(graph.viewTransform(), Matrix(2, 0, 0, 3, 0, 0));
}

TEST_F(ViewTest, ZoomAtKeepsTheDataPointUnderThePosition) {
    Point const positions[] = {Point(10, 10), Point(200, 150), Point(389, 17), Point(0, 300),
                               Point(123.4, 56.7)};
    // From the starting zoom of 2 under the default limits, 20 asks for 40 and is held at 10, and
    // 0.05 asks for 0.1 and is held at 1. The point must stay fixed for the factor really applied,
    // not the one requested.
    struct {
        double fx, fy;
    } const factors[] = {{2, 2}, {0.5, 0.5}, {3, 1}, {1, 4}, {1.25, 0.8}, {20, 0.05}};
    for (bool limited : {false, true}) {
        for (Point const& q : positions) {
            for (auto const& f : factors) {
                SCOPED_TRACE(testing::Message() << "limited " << limited << " at (" << q.x() << ", "
                                                << q.y() << ") by " << f.fx << ", " << f.fy);
                graph.setZoomLimited(false);
                layout();
                graph.resetView();
                graph.zoom(2, 2); // start inside the limits with room both ways
                graph.pan(13, -7);
                graph.setZoomLimited(limited);
                // Taken before zoomAt changes the transform: this is the data point now under q,
                // and it must still map to q afterwards.
                Point const p = graph.dataToDevice().inverted().map(q);
                graph.zoomAt(f.fx, f.fy, q);
                expectNear(toDevice(p.x(), p.y()), q, 1e-7);
            }
        }
    }
}

TEST_F(ViewTest, ZoomInThenOutRestoresTheTransform) {
    layout();
    graph.pan(20, 30);
    Matrix const before = graph.dataToDevice();
    graph.zoom(2, 3);
    graph.zoom(0.5, 1.0 / 3);
    expectMatrixNear(graph.dataToDevice(), before);
    // The factors cancel (4 * 0.25 and 2 * 0.5), but the translation only cancels because both
    // calls use the same position.
    graph.zoomAt(4, 2, Point(150, 100));
    graph.zoomAt(0.25, 0.5, Point(150, 100));
    expectMatrixNear(graph.dataToDevice(), before, 1e-9);
    graph.pan(-20, -30);
    expectMatrixNear(graph.dataToDevice(), graph.baseTransform());
}

// One row of the clamp table. For upToMax, a start of 8 times a factor of 2 asks for 16, and the
// 1000 percent limit leaves 10.
struct ClampCase {
    char const* name;
    bool limited;
    int minPercent, maxPercent;
    double start;  // factor applied first, with limits off
    double factor; // then this one, with the case's limits
    double expected;
};

class ClampTest : public GraphFixture, public ::testing::WithParamInterface<ClampCase> {};

// Runs each case once on x and once on y, giving the other direction a factor of 1 so that the two
// can be told apart.
TEST_P(ClampTest, LimitsTheProductOfFactors) {
    ClampCase const& c = GetParam();
    layout();
    for (int direction : {0, 1}) {
        SCOPED_TRACE(direction == 0 ? "x" : "y");
        graph.resetView();
        // The second pass inherits the first one's limits. Left on, 150 to 250 would lift
        // narrowInside's start of 1 to 1.5, and the factor 2 would then end at 2.5 instead of 2.
        graph.setZoomLimited(false);
        graph.zoom(direction == 0 ? c.start : 1, direction == 1 ? c.start : 1);
        graph.setZoomPercentLimits(c.minPercent, c.maxPercent);
        graph.setZoomLimited(c.limited);
        graph.zoom(direction == 0 ? c.factor : 1, direction == 1 ? c.factor : 1);
        double const zoomed = direction == 0 ? graph.zoomX() : graph.zoomY();
        double const other = direction == 0 ? graph.zoomY() : graph.zoomX();
        EXPECT_DOUBLE_EQ(zoomed, c.expected);
        // A factor of 1 is clamped like any other, so the idle direction stays at 1 only when the
        // limits include 100 percent.
        if (!c.limited || (c.minPercent <= 100 && c.maxPercent >= 100)) {
            EXPECT_DOUBLE_EQ(other, 1.0);
        }
    }
}

// With a minimum of 500 above a maximum of 200, a request of 3 ends at 5, so the minimum wins. The
// names become test name suffixes, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Limits, ClampTest,
    ::testing::Values(ClampCase{"upToMax", true, 100, 1000, 8, 2, 10},
                      ClampCase{"belowMinDoesNothing", true, 100, 1000, 1, 0.5, 1},
                      ClampCase{"exactlyMaxStays", true, 100, 1000, 1, 10, 10},
                      ClampCase{"exactlyMinStays", true, 100, 1000, 4, 0.25, 1},
                      ClampCase{"zeroGoesToMin", true, 100, 1000, 2, 0, 1},
                      ClampCase{"inside", true, 100, 1000, 2, 1.5, 3},
                      ClampCase{"narrowInside", true, 150, 250, 1, 2, 2},
                      ClampCase{"narrowAbove", true, 150, 250, 1, 3, 2.5},
                      ClampCase{"narrowBelow", true, 150, 250, 1, 1, 1.5},
                      ClampCase{"minAboveMaxTakesMinFirst", true, 500, 200, 1, 3, 5},
                      ClampCase{"offAbove", false, 100, 1000, 1, 20, 20},
                      ClampCase{"offBelow", false, 100, 1000, 1, 0.5, 0.5}),
    [](auto const& info) { return std::string(info.param.name); });

// Pan distances are device units and do not grow with the zoom: a move of 10 shifts the point by
// 10 at zoom 4 as well, not by 40.
TEST_F(ViewTest, PanMovesSeriesByTheDeviceDistanceAtAnyZoom) {
    model->addSeries(0, {Point(3, 2), Point(7, 4)});
    load();
    struct {
        double dx, dy;
    } const moves[] = {{10, 0}, {0, 10}, {-7, 3}, {25.5, -12.25}, {0, 0}};
    for (double zoom : {1.0, 4.0}) {
        for (auto const& move : moves) {
            SCOPED_TRACE(testing::Message()
                         << "zoom " << zoom << " by " << move.dx << ", " << move.dy);
            graph.resetView();
            graph.zoomAt(zoom, zoom, Point(200, 150));
            auto* point = element<PointElementAdapter>(1);
            Point const before = point->devicePoint();
            graph.pan(move.dx, move.dy);
            // positive dx moves the content left, positive dy moves it down
            expectNear(point->devicePoint(), Point(before.x() - move.dx, before.y() + move.dy),
                       1e-9);
            // The element must also agree with the graph's own mapping, so the pan has to reach
            // both.
            expectNear(point->devicePoint(), toDevice(7, 4), 1e-9);
        }
    }
}

TEST_F(ViewTest, ViewChangesPushTheFullTransformToSeries) {
    model->addSeries(0, {Point(3, 2)});
    load();
    // The same element is read after every view change with no second load, so zoom, zoomAt and
    // resetView must each update existing elements.
    auto* point = element<PointElementAdapter>(0);
    graph.zoom(1.5, 2);
    expectNear(point->devicePoint(), toDevice(3, 2));
    graph.zoomAt(2, 2, Point(50, 60));
    expectNear(point->devicePoint(), toDevice(3, 2));
    graph.resetView();
    expectNear(point->devicePoint(), graph.baseTransform().map(Point(3, 2)));
}

TEST_F(ViewTest, ZoomPercentLimitsRoundTrip) {
    // Above 500 the minimum exceeds the maximum, and the setter still accepts the pair and keeps
    // both values as given.
    for (int percent = 0; percent <= 1000; ++percent) {
        ASSERT_TRUE(graph.setZoomPercentLimits(percent, 1000 - percent));
        ASSERT_EQ(graph.minZoomPercent(), percent);
        ASSERT_EQ(graph.maxZoomPercent(), 1000 - percent);
    }
    // These values expose truncation: in doubles 0.29 * 100 and 0.57 * 100 fall just below 29 and
    // 57, so cutting off the fraction would read back 28 and 56.
    graph.setZoomPercentLimits(29, 57);
    EXPECT_EQ(graph.minZoomPercent(), 29);
    EXPECT_EQ(graph.maxZoomPercent(), 57);
}

TEST_F(ViewTest, LimitsApplyAsFactors) {
    layout();
    graph.setZoomPercentLimits(29, 57);
    graph.setZoomLimited(true);
    graph.zoom(0.1, 0.5);
    EXPECT_DOUBLE_EQ(graph.zoomX(), 0.29);
    EXPECT_DOUBLE_EQ(graph.zoomY(), 0.5);
    // The product is clamped, not the factor: 0.29 * 10 asks for 2.9 and stops at 0.57, while y
    // keeps its 0.5.
    graph.zoom(10, 1);
    EXPECT_DOUBLE_EQ(graph.zoomX(), 0.57);
}

TEST_F(ViewTest, ZoomPersistsAcrossLayout) {
    layout();
    graph.zoom(2, 2);
    graph.pan(5, 5);
    Matrix const view = graph.viewTransform();
    // A new rectangle changes the base transform only. The view must stay bit for bit the same,
    // and the product is then formed with the new base.
    layout(Rect(0, 0, 600, 500));
    EXPECT_EQ(graph.viewTransform(), view);
    expectMatrixNear(graph.dataToDevice(), view * graph.baseTransform());
}

} // namespace
