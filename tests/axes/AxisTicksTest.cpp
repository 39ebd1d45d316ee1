// Tests of tick generation: ranges, steps, labels, text labels and degenerate input.
#include "AxisTestSupport.h"

#include "annotations/TextElementAdapter.h"
#include "axes/TickLabelFormat.h"
#include "host/FontMetrics.h"
#include "host/StaticStringTable.h"
#include "hostkit/GuiApplication.h"
#include "style/PropertyStyle.h"
#include "style/StyleKind.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>

using axestest::AxisGraph;
using axestest::majorLabels;
using axestest::majorValues;
using axestest::minorValues;

namespace {

// Checks what ticks an axis holds after it is rebuilt: their values, labels, steps and positions,
// for ordinary ranges and for input that could make a tick loop run without end. Most tests share
// one path: an AxisGraph supplies the data range, add() puts an axis on it, setters adjust the
// axis, update() rebuilds the ticks, and the helpers from AxisTestSupport.h read them back.
// Settings are therefore made before update() and results read after it. The default QLocale is
// state shared by the whole process, and constructing an AxisGraph resets it to the C locale.
struct RangeRow {
    double lo;
    double hi;
    double step;
    // Digits after the decimal point, not necessarily the fewest that show the step: a step of 0.1
    // comes with 2, so its labels read -0.30 and -0.20.
    int decimals;
    std::vector<double> values;
    std::vector<std::wstring> labels;
};

// Ticks cover the range instead of staying inside it. With step 1 the range 0.3..7.3 is widened to
// 0..8, which makes nine ticks, the first below the range and the last above it.
TEST(AxisTicks, NumericRangesGiveNiceStepsAndLabels) {
    RangeRow const rows[] = {
        {0, 100, 25, 0, {0, 25, 50, 75, 100}, {L"0", L"25", L"50", L"75", L"100"}},
        {-1, 1, 0.5, 1, {-1, -0.5, 0, 0.5, 1}, {L"-1.0", L"-0.5", L"0.0", L"0.5", L"1.0"}},
        // The running value after three steps is a tiny non-zero number: taken as zero.
        {-0.3, 0, 0.1, 2, {-0.3, -0.2, -0.1, 0}, {L"-0.30", L"-0.20", L"-0.10", L"0.00"}},
        {0.3,
         7.3,
         1,
         0,
         {0, 1, 2, 3, 4, 5, 6, 7, 8},
         {L"0", L"1", L"2", L"3", L"4", L"5", L"6", L"7", L"8"}},
    };
    for (RangeRow const& row : rows) {
        SCOPED_TRACE(testing::Message() << row.lo << ".." << row.hi);
        AxisGraph g(row.lo, row.hi, 0, 10);
        AxisElementAdapter& axis = g.add(AxisBottom);
        axis.update();
        EXPECT_DOUBLE_EQ(axis.majorStep(), row.step);
        EXPECT_EQ(axis.decimals(), row.decimals);
        std::vector<double> const values = majorValues(axis);
        // Fatal on a mismatch, because the loop below uses one index for both vectors.
        ASSERT_EQ(values.size(), row.values.size());
        // Tick values can carry rounding, since steps such as 0.1 have no exact double, so they
        // are compared within a tolerance. The labels are compared exactly.
        for (std::size_t i = 0; i < values.size(); ++i)
            EXPECT_NEAR(values[i], row.values[i], 1e-12) << i;
        EXPECT_EQ(majorLabels(axis), row.labels);
        EXPECT_TRUE(axis.minorTickPoints().empty());
    }
}

// The table test above would accept a tiny remainder or a negative zero at this tick. Here the
// value must be exactly zero, and signbit is needed because -0.0 == 0.0 is true.
TEST(AxisTicks, SnappedZeroIsExactlyPositiveZero) {
    AxisGraph g(-0.3, 0, 0, 10);
    AxisElementAdapter& axis = g.add(AxisBottom);
    axis.update();
    std::vector<double> const values = majorValues(axis);
    ASSERT_EQ(values.size(), 4u);
    EXPECT_EQ(values[3], 0.0);
    EXPECT_FALSE(std::signbit(values[3]));
}

TEST(AxisTicks, MinorTicksFillEveryMajorInterval) {
    AxisGraph g(0, 100, 0, 10);
    AxisElementAdapter& axis = g.add(AxisBottom);
    axis.setMinorTicksVisible(true);
    axis.update();
    // The automatic steps for a span of 100 are 25 and half of that, so a single minor tick falls
    // between two neighbouring majors.
    EXPECT_DOUBLE_EQ(axis.minorStep(), 12.5);
    EXPECT_EQ(majorValues(axis), (std::vector<double>{0, 25, 50, 75, 100}));
    // The last one lies past the range; painting leaves it out.
    EXPECT_EQ(minorValues(axis), (std::vector<double>{12.5, 37.5, 62.5, 87.5, 112.5}));
    // Minor ticks are points like the major ones but carry no text.
    for (auto const& tick : axis.minorTickPoints())
        EXPECT_TRUE(tick->labelText().empty());
}

TEST(AxisTicks, MinorTicksAloneStartAtEachMajorPosition) {
    // The two directions get different ranges on purpose: a left axis must take its ticks from y,
    // 0..50, and one that read x would stop near 10.
    AxisGraph g(0, 10, 0, 50);
    AxisElementAdapter& axis = g.add(AxisLeft);
    // With the major ticks hidden, the minor ticks also take the places where majors would stand.
    // Each major position v yields v and v + 5, so the last one, 50, yields 50 and 55.
    axis.setMajorTicksVisible(false)->setMinorTicksVisible(true);
    axis.update();
    EXPECT_TRUE(axis.points().empty());
    EXPECT_EQ(minorValues(axis),
              (std::vector<double>{0, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55}));
}

TEST(AxisTicks, TickPointsSitOnTheAxisOwnEdge) {
    struct Row {
        enAxisType type;
        Point first; // data point of the first major tick
    };
    // x in [0, 10], y in [-4, 4]: top and right cross at the high end, bottom and left low.
    Row const rows[] = {{AxisTop, Point(0, 4)},
                        {AxisBottom, Point(0, -4)},
                        {AxisLeft, Point(0, -4)},
                        {AxisRight, Point(10, -4)}};
    for (Row const& row : rows) {
        SCOPED_TRACE(row.type);
        AxisGraph g(0, 10, -4, 4);
        AxisElementAdapter& axis = g.add(row.type);
        axis.update();
        // Stops here when there are no ticks, since tickAt(axis, 0) indexes the list with at(),
        // which throws when out of range.
        ASSERT_FALSE(axis.points().empty());
        EXPECT_EQ(axestest::tickAt(axis, 0)->dataPoint(), row.first);
    }
}

TEST(AxisTicks, LabelPositionsFollowTheAxisType) {
    struct Row {
        enAxisType type;
        int numeric;
        int text;
    };
    // Text labels change the position code on horizontal axes only: top goes from 2 to 9 and
    // bottom from 7 to 9, while left stays at 4 and right at 5.
    Row const rows[] = {{AxisTop, 2, 9}, {AxisBottom, 7, 9}, {AxisLeft, 4, 4}, {AxisRight, 5, 5}};
    for (Row const& row : rows) {
        for (bool textLabels : {false, true}) {
            SCOPED_TRACE(testing::Message() << row.type << (textLabels ? " text" : " numeric"));
            AxisGraph g(0, 10, 0, 10);
            AxisElementAdapter& axis = g.add(row.type);
            if (textLabels) {
                axis.setTextLabelsEnabled(true);
                axis.setTextLabels({L"a", L"b", L"c"});
            }
            axis.update();
            ASSERT_FALSE(axis.points().empty());
            PointElementAdapter* tick = axestest::tickAt(axis, 0);
            EXPECT_EQ(tick->labelPosition(), textLabels ? row.text : row.numeric);
            // Turning needs both conditions: numeric labels stay upright on every axis type, and
            // so do text labels on the left and right axes.
            bool const turned = textLabels && (row.type == AxisTop || row.type == AxisBottom);
            ASSERT_NE(tick->label(), nullptr);
            EXPECT_EQ(tick->label()->vertical, turned ? 1 : 0);
        }
    }
}

// A fixed step is a request that update() can drop. On a span of 60 a step of 50 is replaced by
// the automatic 10 and the fixed flag is cleared with it, whereas the next test shows that 20 on
// the same span survives.
TEST(AxisTicks, AFixedStepTooLargeForTheRangeGivesWayToTheAutomaticOne) {
    AxisGraph g(0, 60, 0, 10);
    AxisElementAdapter& axis = g.add(AxisBottom);
    axis.setMajorStep(50);
    axis.update();
    EXPECT_DOUBLE_EQ(axis.majorStep(), 10);
    EXPECT_FALSE(axis.isMajorStepFixed());
    EXPECT_EQ(majorValues(axis), (std::vector<double>{0, 10, 20, 30, 40, 50, 60}));
}

TEST(AxisTicks, AFixedStepThatFitsIsKept) {
    AxisGraph g(0, 60, 0, 10);
    AxisElementAdapter& axis = g.add(AxisBottom);
    axis.setMajorStep(20);
    axis.update();
    EXPECT_TRUE(axis.isMajorStepFixed());
    EXPECT_EQ(majorValues(axis), (std::vector<double>{0, 20, 40, 60}));
    // decimals keep the value of the last automatic choice (none yet).
    EXPECT_EQ(majorLabels(axis), (std::vector<std::wstring>{L"0", L"20", L"40", L"60"}));
}

TEST(AxisTicks, StepsOfAMillionAndMoreGiveExponentLabels) {
    AxisGraph g(0, 1e7, 0, 10);
    AxisElementAdapter& axis = g.add(AxisBottom);
    axis.setMajorStep(2e6);
    axis.update();
    // The step decides the notation, not each value by itself: even the tick at 0 is written with
    // an exponent, so all labels of one axis look alike.
    EXPECT_EQ(majorLabels(axis),
              (std::vector<std::wstring>{L"0.00e+00", L"2.00e+06", L"4.00e+06", L"6.00e+06",
                                         L"8.00e+06", L"1.00e+07"}));
}

TEST(AxisTicks, LabelsFollowTheLocaleSeparators) {
    AxisGraph g(0, 1e4, 0, 10);
    // Has to follow the construction of the graph, whose constructor would otherwise put the C
    // locale back, and precede update(), which builds the labels.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    AxisElementAdapter& axis = g.add(AxisBottom);
    axis.update();
    std::vector<std::wstring> const labels = majorLabels(axis);
    // Restored before the assertion below, because a failing ASSERT leaves the test at once and
    // the German locale would leak into later tests. The labels are already copied by then.
    QLocale::setDefault(QLocale::c());
    ASSERT_EQ(labels.size(), 5u);
    // The point is the German group separator: the step is 2500 and the label has no decimals.
    EXPECT_EQ(labels[1], L"2.500");
    EXPECT_EQ(labels[4], L"10.000");
}

TEST(AxisTicks, TheRegisteredPatternFormatsLikeTheBuiltInOne) {
    // No AxisGraph is built here to set the locale, so the test does it itself.
    QLocale::setDefault(QLocale::c());
    TickLabelFormat const builtIn(2);
    // Formatted while no table of this test exists, as the reference for the comparison inside the
    // block.
    std::wstring const before = builtIn.format(-0.25, 0.05);
    {
        // The table is not handed to the formatter, so it has to be in place before fromTable is
        // constructed. The block ends its lifetime before the last checks.
        StaticStringTable const table(193, {{0, L"%L1"}, {1, L""}, {2, L"Arial"}});
        TickLabelFormat const fromTable(2);
        EXPECT_EQ(fromTable.format(-0.25, 0.05), before);
        EXPECT_EQ(fromTable.format(3e6, 2e6), L"3.00e+06");
        EXPECT_EQ(TickLabelFormat::missingTextLabel(), L"");
    }
    EXPECT_EQ(before, L"-0.25");
    // A value that rounds to zero never reads as a negative zero.
    EXPECT_EQ(builtIn.format(-0.001, 0.05), L"0.00");
}

TEST(AxisTicks, TextLabelsOnABottomAxisAreTurnedAndSwapTheMaxima) {
    // This test measures text itself through FontMetrics, so the GUI application is brought up
    // before any font is used.
    chartplug::ensureGuiApplication();
    AxisGraph g(0, 100, 0, 10);
    AxisElementAdapter& axis = g.add(AxisBottom);
    axis.setTextLabelsEnabled(true);
    axis.setTextLabels({L"short", L"a much longer label", L"mid"});
    axis.update();
    // Three labels give the axis the range 0..3, one unit for each label, and update() must leave
    // it alone although the graph's x range is 0..100.
    EXPECT_EQ(axis.range(), std::make_pair(0.0, 3.0)); // not replaced by the data range
    EXPECT_EQ(majorValues(axis), (std::vector<double>{0, 1, 2, 3}));
    // Tick i takes label i. The closing tick at 3 has no label left and shows an empty text, which
    // is why the loop below stops after three ticks.
    EXPECT_EQ(majorLabels(axis),
              (std::vector<std::wstring>{L"short", L"a much longer label", L"mid", L""}));
    for (std::size_t i = 0; i < 3; ++i) {
        PointElementAdapter* tick = axestest::tickAt(axis, i);
        ASSERT_NE(tick->label(), nullptr);
        EXPECT_EQ(tick->label()->vertical, 1);
        EXPECT_EQ(tick->labelPosition(), 9);
    }

    // The expected sizes are computed from the same style and font that the axis resolves, so the
    // test does not depend on which fonts a machine has.
    boost::shared_ptr<PropertyStyle> style = axis.resolvedStyle();
    double const margin = style->size(PointKind);
    FontMetrics const metrics(style->axisFont());
    // Turned labels: the width holds the line height, the height the longest text.
    EXPECT_DOUBLE_EQ(axis.maxLabelWidth(), metrics.height() + margin);
    EXPECT_DOUBLE_EQ(axis.maxLabelHeight(), metrics.width(String(L"a much longer label")) + margin);
}

TEST(AxisTicks, HiddenLabelsAreStillMeasured) {
    AxisGraph g(0, 100, 0, 10);
    AxisElementAdapter& axis = g.add(AxisLeft);
    axis.setLabelsVisible(false);
    axis.update();
    // Without this check an empty tick list would pass the loop below without testing anything.
    ASSERT_FALSE(axis.points().empty());
    for (std::wstring const& label : majorLabels(axis))
        EXPECT_TRUE(label.empty());
    // The tick texts are empty, so a maximum taken from them would have no width. The sizes must
    // come from the text that the values would show.
    EXPECT_GT(axis.maxLabelWidth(), 0.0);
    EXPECT_GT(axis.maxLabelHeight(), 0.0);
}

TEST(AxisTicks, TicksFollowTheViewAlongTheAxisOnly) {
    struct Row {
        enAxisType type;
        double factor; // the zoom factor along the axis
    };
    for (Row const row : {Row{AxisBottom, 2.0}, Row{AxisLeft, 3.0}}) {
        SCOPED_TRACE(row.type);
        AxisGraph g(0, 10, 0, 10);
        AxisElementAdapter& axis = g.add(row.type);
        g.graph.setRegion(Region(Rect(0, 0, 400, 300)));
        axis.update();
        // Copied before the zoom and pan, so it describes the plot at rest. The matrix read
        // further down as full includes both.
        Matrix const base = g.graph.baseTransform();
        g.graph.zoom(2, 3);
        g.graph.pan(15, 25);
        // The axis is handed the base matrix alone, yet its ticks must show the zoom and pan in
        // its own direction. Passing the full matrix would also move them off the plot edge.
        axis.transform(base);
        Matrix const full = g.graph.dataToDevice();
        bool const horizontal = row.type == AxisBottom;
        auto along = [&](Point const& p) { return horizontal ? p.x() : p.y(); };
        auto across = [&](Point const& p) { return horizontal ? p.y() : p.x(); };
        // The spacing check below needs two ticks.
        ASSERT_GE(axis.points().size(), 2u);
        for (std::size_t i = 0; i < axis.points().size(); ++i) {
            PointElementAdapter* tick = axestest::tickAt(axis, i);
            Point const data = tick->dataPoint();
            // Along the axis a tick moves with the data; across it stays on the plot edge.
            EXPECT_NEAR(along(tick->devicePoint()), along(full.map(data)), 1e-9);
            EXPECT_NEAR(across(tick->devicePoint()), across(base.map(data)), 1e-9);
        }
        // The spacing grows by this direction's factor alone.
        Point const d0 = axestest::tickAt(axis, 0)->dataPoint();
        Point const d1 = axestest::tickAt(axis, 1)->dataPoint();
        // The pan moves both ticks by the same amount and cancels out in the difference, which
        // leaves the zoom: a factor of 2 for the bottom axis and 3 for the left one.
        double const spacing = along(axestest::tickAt(axis, 1)->devicePoint()) -
                               along(axestest::tickAt(axis, 0)->devicePoint());
        EXPECT_NEAR(spacing, row.factor * (along(base.map(d1)) - along(base.map(d0))), 1e-9);
    }
}

// --- degenerate input ---

struct GuardRow {
    char const* what;
    double lo;
    double hi;
    // May be empty: rows that pass nullptr test the range alone, and the loop checks for this
    // before calling it.
    std::function<void(AxisElementAdapter&)> setup;
    std::optional<std::size_t> majors; // major ticks after the rebuild, when known
    std::optional<double> step;        // major step after the rebuild, when known
    // The default lets rows leave the minor step out, which also skips the comparison of minor and
    // major tick counts.
    std::optional<double> minorStep = std::nullopt;
};

TEST(AxisTickGuards, DegenerateInputFinishesWithSensibleTicks) {
    double const inf = std::numeric_limits<double>::infinity();
    double const nan = std::nan("");
    auto const none = std::nullopt;
    // The first rows show that a rejected major step ends in the automatic result for 0..100, five
    // ticks 25 apart, as if no step had been set.
    GuardRow const rows[] = {
        {"negative major step", 0, 100, [](AxisElementAdapter& a) { a.setMajorStep(-5); }, 5, 25},
        {"NaN major step", 0, 100, [](AxisElementAdapter& a) { a.setMajorStep(std::nan("")); }, 5,
         25},
        {"tiny major step", 0, 100, [](AxisElementAdapter& a) { a.setMajorStep(1e-9); }, 5, 25},
        // A fixed major step keeps the automatic choice from replacing the minor step, so
        // these reach the minor guard: a negative step would never reach the next major.
        {"negative minor step", 0, 100,
         [](AxisElementAdapter& a) {
             a.setMajorStep(25)->setMinorStep(-1)->setMinorTicksVisible(true);
         },
         5, 25, 12.5},
        {"NaN minor step", 0, 100,
         [](AxisElementAdapter& a) {
             a.setMajorStep(25)->setMinorStep(std::nan(""))->setMinorTicksVisible(true);
         },
         5, 25, 12.5},
        {"tiny minor step", 0, 100,
         [](AxisElementAdapter& a) {
             // Positive and finite, so a check for sign or NaN would let it through. It has to be
             // refused for its count: 25 / 1e-12 is 2.5e13 ticks for each major interval.
             a.setMajorStep(25)->setMinorStep(1e-12)->setMinorTicksVisible(true);
         },
         5, 25, 12.5},
        {"infinite range", -inf, inf, nullptr, 0, none},
        {"infinite upper bound", 0, inf, nullptr, 0, none},
        {"NaN range", nan, nan, nullptr, 0, none},
        {"NaN lower bound", nan, 10, nullptr, 0, none},
        {"equal min and max", 5, 5, nullptr, 0, none},
        // Doubles near 1e20 are 16384 apart: value + step rounds back to value.
        {"steps below the spacing of doubles", 1e20, 1e20 + 65536,
         [](AxisElementAdapter& a) { a.setMinorTicksVisible(true); }, none, none},
    };
    for (GuardRow const& row : rows) {
        SCOPED_TRACE(row.what);
        AxisGraph g(row.lo, row.hi, 0, 10);
        AxisElementAdapter& axis = g.add(AxisBottom);
        if (row.setup)
            row.setup(axis);
        axis.update();
        // A ceiling for every row. For the row with neither a known count nor a known step, it is
        // the only check on the result besides the test finishing.
        std::size_t const bound = 10001;
        if (row.majors) {
            EXPECT_EQ(axis.points().size(), *row.majors);
        }
        if (row.step) {
            EXPECT_DOUBLE_EQ(axis.majorStep(), *row.step);
        }
        // The counts agree because the last major also has a minor after it: 0 to 100 gives five
        // majors, and 12.5 to 112.5 gives five minors.
        if (row.minorStep) {
            EXPECT_DOUBLE_EQ(axis.minorStep(), *row.minorStep);
            EXPECT_EQ(axis.minorTickPoints().size(), axis.points().size()); // one between majors
        }
        // An empty optional never equals a value, so rows with an unknown count do not enter here.
        if (row.majors == std::size_t(0)) {
            EXPECT_TRUE(axis.minorTickPoints().empty());
        }
        EXPECT_LE(axis.points().size(), bound);
        EXPECT_LE(axis.minorTickPoints().size(), bound);
        // The paint path ticks the visible interval again; it must finish as well.
        g.graph.setRegion(Region(Rect(0, 0, 400, 300)));
        // What is drawn is not examined. The painter is there so that paint() can run and generate
        // ticks a second time.
        chartplug::RecordingPainter painter;
        axis.paint(painter, 0);
        EXPECT_LE(axis.points().size(), bound);
        EXPECT_LE(axis.minorTickPoints().size(), bound);
    }
}

TEST(AxisTickGuards, AnUnusableIntervalMakesNoTicks) {
    double const inf = std::numeric_limits<double>::infinity();
    double const nan = std::nan("");
    struct Row {
        double lo;
        double hi;
    };
    // One unusable bound is enough, at either end, even when the other is an ordinary number.
    Row const rows[] = {{-inf, inf}, {0, inf}, {nan, 1}, {0, nan}};
    for (Row const& row : rows) {
        SCOPED_TRACE(testing::Message() << row.lo << ".." << row.hi);
        AxisGraph g(0, 100, 0, 10);
        AxisElementAdapter& axis = g.add(AxisBottom);
        axis.update();
        // update() has chosen the step of 25 and filled the list. Emptying it makes sure that any
        // tick found afterwards comes from generateTicks.
        axis.clearTicks();
        axis.generateTicks(row.lo, row.hi, 0);
        EXPECT_TRUE(axis.points().empty());
        EXPECT_DOUBLE_EQ(axis.majorStep(), 25); // the steps stay as they were
    }
}

TEST(AxisTickGuards, AnUnchosenStepOnAnEmptyRangeMakesNoTicks) {
    // Never rebuilt, so the step is still "not chosen"; the range gives no automatic one.
    AxisGraph g(0, 100, 0, 10);
    AxisElementAdapter& axis = g.add(AxisBottom);
    axis.setRange(3, 3);
    // The interval passed in is a good one, which shows that it cannot stand in for a step: that
    // would have to come from the axis range, and 3..3 has no width.
    axis.generateTicks(0, 100, 0);
    EXPECT_TRUE(axis.points().empty());
}

} // namespace
