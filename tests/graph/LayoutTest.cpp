// Tests of the graph's layout: plot area, base transform, decorations and transform push.
#include "GraphFixture.h"
#include "common/GraphAdapterProbe.h"

#include "annotations/TitleElementAdapter.h"
#include "axes/AxisElementAdapter.h"
#include "elements/PointElementAdapter.h"
#include "host/IGraphSettings.h"
#include "interfaces/ILegend.h"
#include "interfaces/ILegendItem.h"

#include <limits>
#include <string>

using namespace graphtest;

namespace {

// One row of the plot area table: the region handed to the layout, the scale mode in force, and
// the plot area expected from them.
struct PlotAreaCase {
    Rect region;
    bool equalScale;
    Rect plot;
};

// "400x300at0_0", with "Square" for equal scale.
std::string plotAreaCaseName(::testing::TestParamInfo<PlotAreaCase> const& info) {
    Rect const& r = info.param.region;
    // Cuts the value to a whole number, since gtest accepts only letters, digits and underscores
    // in these names and requires them to be unique. A new case with a negative origin, or one
    // that differs from another only in fractions, would break that.
    auto number = [](double v) { return std::to_string(int(v)); };
    return number(r.width()) + "x" + number(r.height()) + "at" + number(r.left()) + "_" +
           number(r.top()) + (info.param.equalScale ? "Square" : "");
}

class PlotAreaTest : public GraphFixture, public ::testing::WithParamInterface<PlotAreaCase> {};

TEST_P(PlotAreaTest, FollowsRegionAndScaleMode) {
    PlotAreaCase const& c = GetParam();
    // Set before the layout, because the plot area is worked out when the region is given.
    settings.setEqualScale(c.equalScale);
    layout(c.region);
    EXPECT_EQ(graph.region(), Region(c.region));
    EXPECT_EQ(graph.plotRegion().boundingRect(), c.plot);
    // The bounding rectangle alone would also match a region with holes or notches; comparing
    // regions shows that the plot area is exactly this one rectangle.
    EXPECT_EQ(graph.plotRegion(), Region(c.plot));
}

// Inset example: (30, 40, 100, 50) loses 10 on each side and becomes (40, 50, 80, 30). Square
// example: 400 by 300 gives a side of 300, centred by (400 - 300) / 2 = 50 from the left. A width
// of 20 is already too small, because 20 - 2 * 10 leaves nothing, even though a height of 60 would
// have left 40.
INSTANTIATE_TEST_SUITE_P(Regions, PlotAreaTest,
                         ::testing::Values(
                             // inset by 10 on every side
                             PlotAreaCase{Rect(0, 0, 400, 300), false, Rect(10, 10, 380, 280)},
                             PlotAreaCase{Rect(30, 40, 100, 50), false, Rect(40, 50, 80, 30)},
                             // equal scale: centred square, no inset
                             PlotAreaCase{Rect(0, 0, 400, 300), true, Rect(50, 0, 300, 300)},
                             PlotAreaCase{Rect(0, 0, 300, 400), true, Rect(0, 50, 300, 300)},
                             PlotAreaCase{Rect(0, 0, 200, 200), true, Rect(0, 0, 200, 200)},
                             // too small for the inset: the whole region stays the plot area
                             PlotAreaCase{Rect(0, 0, 15, 15), false, Rect(0, 0, 15, 15)},
                             PlotAreaCase{Rect(0, 0, 20, 60), false, Rect(0, 0, 20, 60)}),
                         plotAreaCaseName);

using LayoutTest = GraphFixture;

TEST_F(LayoutTest, BaseTransformMapsRangesOntoPlotArea) {
    layout();
    // Ranges of 10 and 5 over 380 by 280 give 38 units per x and 56 per y, with y turned over
    // because device y grows downwards. So (5, 2.5) goes to (10 + 190, 290 - 140) = (200, 150).
    struct {
        Point data;
        Point device;
    } const rows[] = {
        {Point(0, 5), Point(10, 10)},    // xmin, ymax: top left
        {Point(10, 0), Point(390, 290)}, // xmax, ymin: bottom right
        {Point(0, 0), Point(10, 290)},
        {Point(5, 2.5), Point(200, 150)},
    };
    for (auto const& row : rows) {
        expectNear(graph.baseTransform().map(row.data), row.device);
        // no zoom or pan yet: the full transform is the base
        expectNear(graph.dataToDevice().map(row.data), row.device);
    }
}

TEST_F(LayoutTest, BaseTransformFollowsShiftedRanges) {
    // The first argument picks the direction, 1 for x and 2 for y. Neither range starts at zero,
    // so a transform that scales but forgets to subtract the minimum would miss both corners.
    settings.setRange(1, -5, 15);
    settings.setRange(2, 100, 200);
    layout();
    expectNear(graph.baseTransform().map(Point(-5, 200)), Point(10, 10));
    expectNear(graph.baseTransform().map(Point(15, 100)), Point(390, 290));
}

TEST_F(LayoutTest, NewElementsTakeTheirTransformAtTheNextLayout) {
    model->addSeries(0, {Point(2, 1), Point(8, 4)});
    // This layout runs while the graph has no elements, so the ones loaded next must not pick up
    // its transform by themselves. Their device point stays (0, 0) until the second layout, which
    // gives (8, 4) its place at (10 + 304, 290 - 224) = (314, 66).
    layout();
    graph.loadSeries(0, 1, 2);
    auto* point = element<PointElementAdapter>(0);
    ASSERT_NE(point, nullptr);
    expectNear(point->devicePoint(), Point(0, 0)); // no transform before the layout
    layout();
    expectNear(point->devicePoint(), toDevice(2, 1));
    expectNear(element<PointElementAdapter>(1)->devicePoint(), Point(314, 66));
}

TEST_F(LayoutTest, TitleTakesBandAtTopAndSubtitleAtBottom) {
    graph.setTitle(L"Title");
    graph.setSubtitle(String(L"Subtitle"));
    Region const whole(Rect(0, 0, 400, 300));
    layout();
    Rect const title = GraphAdapterProbe(graph).titleElement()->band().boundingRect();
    Rect const subtitle = GraphAdapterProbe(graph).subtitleElement()->band().boundingRect();
    ASSERT_FALSE(title.isEmpty());
    ASSERT_FALSE(subtitle.isEmpty());
    EXPECT_EQ(title.top(), 0);
    EXPECT_EQ(subtitle.bottom(), 300);
    // the plot area is the rest between the bands, inset by 10
    EXPECT_EQ(graph.plotRegion().boundingRect(),
              Rect(10, title.bottom() + 10, 380, subtitle.top() - title.bottom() - 20));
    // For the same region, decorationRegion must report just the two bands the layout used, so the
    // plot area and the decorations cannot disagree about the space taken.
    EXPECT_EQ(graph.decorationRegion(whole), Region(title).unite(Region(subtitle)));
}

TEST_F(LayoutTest, HiddenTitlesReserveNoBand) {
    graph.setTitle(L"Title");
    graph.setSubtitle(String(L"Subtitle"));
    // One switch drops both bands, the subtitle's included, so the plot area is the same as with
    // no titles at all.
    graph.setTitleVisible(false);
    EXPECT_TRUE(graph.decorationRegion(Region(Rect(0, 0, 400, 300))).isEmpty());
    layout();
    EXPECT_EQ(graph.plotRegion().boundingRect(), Rect(10, 10, 380, 280));
}

// A host that switches its entries off in the legend keeps a steady plot area.
TEST_F(LayoutTest, PlotAreaStaysWhileTheLastLegendEntryGoesOffAndComesBack) {
    auto const legend = graph.legend().lock();
    auto const entry = legend->addItem().lock();
    entry->setText(L"Entry");
    layout();
    Region const plot = graph.plotRegion();
    // Guards the loop below: if the legend took no space, an unchanged plot area would prove
    // nothing.
    ASSERT_NE(plot, Region(Rect(10, 10, 380, 280))); // the legend has a band
    // The entry goes off first and then on again, each time with a fresh layout, and each result
    // is compared with the plot area from before. A legend whose sole entry is hidden therefore
    // keeps its band.
    for (bool visible : {false, true}) {
        SCOPED_TRACE(visible);
        entry->setVisible(visible);
        layout();
        EXPECT_EQ(graph.plotRegion(), plot);
    }
}

TEST_F(LayoutTest, AxesTakeBandsAfterTitleInTypeOrder) {
    graph.setTitle(L"Title");
    graph.addAxis(AxisLeft, 0);
    graph.addAxis(AxisBottom, 0);
    layout();
    Rect const title = GraphAdapterProbe(graph).titleElement()->band().boundingRect();
    Rect const bottom = GraphAdapterProbe(graph).axes().at(AxisBottom)->band();
    Rect const left = GraphAdapterProbe(graph).axes().at(AxisLeft)->band();
    ASSERT_FALSE(bottom.isEmpty());
    ASSERT_FALSE(left.isEmpty());
    Rect const plot = graph.plotRegion().boundingRect();
    // every band lies outside the plot area
    EXPECT_FALSE(plot.intersects(title));
    EXPECT_FALSE(plot.intersects(bottom));
    EXPECT_FALSE(plot.intersects(left));
    // The limits are given as inequalities since band sizes depend on font metrics and the inset
    // adds to them. Top, bottom and left must each leave at least the room of the band on that
    // side.
    EXPECT_GE(plot.top(), title.bottom());
    EXPECT_LE(plot.bottom(), 300 - bottom.height());
    EXPECT_GE(plot.left(), left.width());
}

TEST_F(LayoutTest, LayoutAndViewChangesMarkAxesForRebuild) {
    graph.addAxis(AxisBottom, 0);
    auto const& axis = GraphAdapterProbe(graph).axes().at(AxisBottom);
    layout();
    EXPECT_TRUE(axis->isRebuildPending());
    struct {
        char const* name;
        void (*change)(GraphAdapter&);
    } const changes[] = {
        {"zoom", [](GraphAdapter& g) { g.zoom(2, 2); }},
        {"zoomAt", [](GraphAdapter& g) { g.zoomAt(2, 2, Point(100, 100)); }},
        {"pan", [](GraphAdapter& g) { g.pan(5, 5); }},
        {"resetView", [](GraphAdapter& g) { g.resetView(); }},
        {"resetStyles", [](GraphAdapter& g) { g.resetStyles(); }},
        {"setRegion", [](GraphAdapter& g) { g.setRegion(Region(Rect(0, 0, 300, 200))); }},
    };
    // The changes run one after another on the same graph, so each starts from the view the former
    // left. Clearing the mark with update() before each one is what ties the new mark to that
    // single change.
    for (auto const& c : changes) {
        SCOPED_TRACE(c.name);
        axis->update(); // a rebuild clears the mark
        ASSERT_FALSE(axis->isRebuildPending());
        c.change(graph);
        EXPECT_TRUE(axis->isRebuildPending());
    }
}

// --- layout without usable settings ---

/// Settings answering a fixed range and span, so that degenerate spans can be tried.
class FixedSettings : public IGraphSettings {
public:
    // The span is given separately from the range and is not derived from it, so a zero or NaN
    // span can go with an ordinary range of 0 to 10.
    FixedSettings(double low, double high, double span) : m_low(low), m_high(high), m_span(span) {}
    // Fills the caller's array and returns it. The direction is ignored, so x and y get the same
    // bounds.
    double* range(double out[2], int, int) override {
        out[0] = m_low;
        out[1] = m_high;
        return out;
    }
    double span(int) override { return m_span; }
    // Both coordinates are tested against the one range, bounds included. A NaN bound or
    // coordinate makes the comparisons false and so counts as outside.
    bool contains(double const point[2], int) override {
        return point[0] >= m_low && point[0] <= m_high && point[1] >= m_low && point[1] <= m_high;
    }
    bool equalScale() override { return false; }

private:
    double m_low, m_high, m_span;
};

// A range with a span that need not match it, plus the name shown for the case.
struct DegenerateCase {
    char const* name;
    double low, high, span;
};

class DegenerateSettingsTest : public GraphFixture,
                               public ::testing::WithParamInterface<DegenerateCase> {};

TEST_P(DegenerateSettingsTest, LeaveNoBaseTransformButAFiniteOne) {
    DegenerateCase const& c = GetParam();
    FixedSettings fixed(c.low, c.high, c.span);
    graph.setSettings(&fixed);
    model->addSeries(0, {Point(1, 1)});
    // Loaded before the layout so that the element does receive the transforms whose finiteness is
    // checked below.
    graph.loadSeries(0, 1, 1);
    layout();
    // The plot area depends on the region alone and is still set; what is missing is the base
    // transform, which stays the identity.
    EXPECT_EQ(graph.plotRegion().boundingRect(), Rect(10, 10, 380, 280));
    EXPECT_TRUE(graph.baseTransform().isIdentity());
    EXPECT_TRUE(isFinite(graph.dataToDevice()));
    auto* point = element<PointElementAdapter>(0);
    EXPECT_TRUE(std::isfinite(point->devicePoint().x()));
    EXPECT_TRUE(std::isfinite(point->devicePoint().y()));
    // zoom and pan keep the transforms finite too
    graph.zoomAt(2, 2, Point(100, 100));
    graph.pan(10, 10);
    EXPECT_TRUE(isFinite(graph.dataToDevice()));
}

// Each row defeats a different check. Zero would divide by zero, NaN slips through a test such as
// span <= 0 because its comparisons are false, and infinity passes a test for positive values. In
// the last row the span is a usable 1.0 but the lower bound is infinite, so looking at the span
// alone is not enough.
INSTANTIATE_TEST_SUITE_P(
    Spans, DegenerateSettingsTest,
    ::testing::Values(DegenerateCase{"zero", 0, 10, 0.0},
                      DegenerateCase{"nan", 0, 10, std::numeric_limits<double>::quiet_NaN()},
                      DegenerateCase{"infinite", 0, 10, std::numeric_limits<double>::infinity()},
                      DegenerateCase{"infiniteRange", -std::numeric_limits<double>::infinity(), 10,
                                     1.0}),
    [](auto const& info) { return std::string(info.param.name); });

TEST_F(LayoutTest, WithoutSettingsLayoutKeepsIdentityAndViewOperationsAreHarmless) {
    GraphAdapter bare;
    bare.setModel(model);
    model->addSeries(0, {Point(1, 1)});
    bare.loadSeries(0, 1, 1);
    bare.addAxis(AxisBottom, 0);
    // Without settings there is still a plot area, but no ranges to map onto it, so the base
    // transform stays the identity through the zooms and pan that follow.
    bare.setRegion(Region(Rect(0, 0, 400, 300)));
    EXPECT_FALSE(bare.plotRegion().isEmpty());
    EXPECT_TRUE(bare.baseTransform().isIdentity());
    bare.zoom(2, 2);
    bare.zoomAt(2, 2, Point(50, 50));
    bare.pan(10, -10);
    EXPECT_TRUE(isFinite(bare.dataToDevice()));
    // Returns true yet creates no lines, as with a position outside the ranges.
    EXPECT_TRUE(bare.setCrosshair(Point(100, 100)));
    EXPECT_TRUE(GraphAdapterProbe(bare).crosshair().empty());
}

} // namespace
