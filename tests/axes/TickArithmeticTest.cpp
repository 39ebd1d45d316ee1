// Tests of the tick arithmetic: automatic steps, tick walks and label thinning.
#include "axes/TickArithmetic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace chartplug;

namespace {

// Pins the tick arithmetic with literal tables and short walks. autoStepsFor turns a range into
// major and minor steps plus a number of decimals; coverInterval gives the span that walkTicks
// steps through, reporting values to two callbacks that the walk helper gathers into lists. The
// tick counts and labelSkipFor are checked against the same kind of small numbers. Besides
// ordinary ranges, the tests feed NaN, infinite, zero, negative and extreme values, which must end
// in bounded or empty results.
struct StepRow {
    double range;
    double major;
    double minor;
    int decimals;
};

TEST(AutoSteps, EveryRangeOfTheStepTable) {
    StepRow const rows[] = {
        {1e-2, 2.5e-3, 1.25e-3, 4},
        {0.3, 0.1, 0.05, 2},
        {0.5, 0.2, 0.1, 1},
        {1, 0.25, 0.125, 2},
        {1.5, 0.5, 0.25, 1},
        {3, 1, 0.5, 0},
        {10, 2, 1, 0},
        {20, 5, 2.5, 0},
        {40, 10, 5, 0},
        {100, 25, 12.5, 0},
        {250, 50, 25, 0},
        {500, 125, 62.5, 0},
        {1000, 200, 100, 0},
        {1e4, 2500, 1250, 0},
    };
    for (StepRow const& row : rows) {
        SCOPED_TRACE(row.range);
        AutoSteps const steps = autoStepsFor(row.range);
        EXPECT_TRUE(steps.chosen);
        // The tolerance is relative, so a major step of 2.5e-3 is held to as many digits as one of
        // 2500.
        EXPECT_NEAR(steps.major, row.major, row.major * 1e-12);
        EXPECT_NEAR(steps.minor, row.minor, row.minor * 1e-12);
        EXPECT_EQ(steps.decimals, row.decimals);
    }
}

TEST(AutoSteps, RangesWithoutAStepChooseNothing) {
    double const inf = std::numeric_limits<double>::infinity();
    // The smallest denormal is positive and finite, yet it counts as having no step, just like
    // zero.
    double const rows[] = {0.0, -5.0, std::nan(""),
                           inf, -inf, std::numeric_limits<double>::denorm_min()};
    for (double range : rows) {
        SCOPED_TRACE(range);
        AutoSteps const steps = autoStepsFor(range);
        EXPECT_FALSE(steps.chosen);
        EXPECT_EQ(steps.decimals, 0);
    }
}

TEST(AutoSteps, ExtremeFiniteRangesStillGiveUsableSteps) {
    for (double range : {1e-300, 1e300, std::numeric_limits<double>::max()}) {
        SCOPED_TRACE(range);
        AutoSteps const steps = autoStepsFor(range);
        // A fatal check, because the division by steps.major below means nothing when no step was
        // chosen.
        ASSERT_TRUE(steps.chosen);
        EXPECT_TRUE(isUsableStep(steps.major));
        // Between 2 and 10 steps fit the range once it is scaled.
        double const count = range / steps.major;
        EXPECT_GE(count, 2.0);
        EXPECT_LE(count, 10.0 * (1 + 1e-12)); // f gathers rounding over many factors
    }
}

struct Walk {
    std::vector<double> majors;
    std::vector<unsigned> indices;
    std::vector<double> minors;
};

// Widens [lo, hi] to a cover made for the major step, then records each callback in call order;
// the indices list runs parallel to majors.
Walk walk(double lo, double hi, double major, double minor, int decimals, bool majors,
          bool minors) {
    Walk w;
    walkTicks(
        coverInterval(lo, hi, major), major, minor, decimals, majors, minors,
        [&](double v, unsigned k) {
            w.majors.push_back(v);
            w.indices.push_back(k);
        },
        [&](double v) { w.minors.push_back(v); });
    return w;
}

TEST(WalkTicks, CoversTheIntervalWithMinorsAfterEveryMajor) {
    Walk const w = walk(0, 100, 25, 12.5, 0, true, true);
    EXPECT_EQ(w.majors, (std::vector<double>{0, 25, 50, 75, 100}));
    EXPECT_EQ(w.indices, (std::vector<unsigned>{0, 1, 2, 3, 4}));
    // The last major, 100, is followed by its minor too, so 112.5 lies beyond the interval.
    EXPECT_EQ(w.minors, (std::vector<double>{12.5, 37.5, 62.5, 87.5, 112.5}));
}

TEST(WalkTicks, MinorsAloneStartAtEachMajorPosition) {
    Walk const w = walk(0, 50, 25, 12.5, 0, false, true);
    EXPECT_TRUE(w.majors.empty());
    // With majors off, the major positions themselves are reported as minors: 0, 25 and 50 join
    // 12.5, 37.5 and 62.5.
    EXPECT_EQ(w.minors, (std::vector<double>{0, 12.5, 25, 37.5, 50, 62.5}));
}

TEST(WalkTicks, RunningValueNearZeroBecomesExactlyZero) {
    Walk const w = walk(-0.3, 0, 0.1, 0.05, 2, true, false);
    ASSERT_EQ(w.majors.size(), 4u);
    // Adding 0.1 three times to -0.3 in doubles leaves about 2.8e-17, so an exact zero here needs
    // the snap.
    EXPECT_EQ(w.majors[3], 0.0);
    // Needed besides the comparison above, since -0.0 == 0.0 holds and a negative zero would pass
    // it.
    EXPECT_FALSE(std::signbit(w.majors[3]));
}

// 1100 bars are 100/1100 data units apart, finer than the snap distance of no decimals.
TEST(WalkTicks, AStepFinerThanTheSnapDistanceStillAdvances) {
    Walk const w = walk(0, 100, 100.0 / 1100, 100.0 / 2200, 0, true, false);
    // 1100 steps plus the start make 1101 values. If the second value, about 0.0909, were snapped
    // back to 0, the walk would never leave its start.
    ASSERT_EQ(w.majors.size(), 1101u);
    EXPECT_EQ(w.majors[0], 0.0);
    EXPECT_DOUBLE_EQ(w.majors[1], 100.0 / 1100);
    EXPECT_DOUBLE_EQ(w.majors[1100], 100.0);
}

TEST(WalkTicks, AdvancesWhereValuePlusStepRoundsBackToValue) {
    // At 1e20 one unit is far below the spacing of doubles: m + 1 == m.
    double const base = 1e20;
    ASSERT_EQ(base + 1.0, base);
    // Doubles near 1e20 are 16384 apart, so base + 40.0 rounds to base as well and both ends are
    // the same number.
    Walk const w = walk(base, base + 40.0, 1.0, 0.5, 0, true, true);
    // The walk ends, bounded by the span (the cover's rounding decides its exact length).
    EXPECT_GE(w.majors.size(), 1u);
    EXPECT_LE(w.majors.size(), kMaxTicksPerGeneration + 1);
    EXPECT_LE(w.minors.size(), 2 * (kMaxTicksPerGeneration + 1));
}

TEST(WalkTicks, UnusableInputMakesNoTicks) {
    double const inf = std::numeric_limits<double>::infinity();
    struct Row {
        char const* what;
        // Filled by hand as low end, high end and span, so a row can pair finite ends with a NaN
        // span.
        TickCover cover;
        double step;
    };
    Row const rows[] = {
        {"negative step", {0, 100, 100}, -25},     {"zero step", {0, 100, 100}, 0},
        {"NaN step", {0, 100, 100}, std::nan("")}, {"infinite span", {-inf, inf, inf}, 25},
        {"NaN span", {0, 0, std::nan("")}, 25},    {"negative span", {100, 0, -100}, 25},
    };
    for (Row const& row : rows) {
        SCOPED_TRACE(row.what);
        int calls = 0;
        walkTicks(
            row.cover, row.step, row.step / 2, 0, true, true, [&](double, unsigned) { ++calls; },
            [&](double) { ++calls; });
        // Both callbacks raise the same counter, so a stray minor fails the row as surely as a
        // stray major.
        EXPECT_EQ(calls, 0);
    }
}

TEST(TickCounts, CountWhatAWalkMakes) {
    TickCover const cover = coverInterval(0, 100, 25);
    EXPECT_EQ(majorTickCount(cover, 25), 5.0);
    // Counts two minors for each of the five major positions, 0 to 112.5, as in a walk without
    // majors; with majors on, the walk reports only five.
    EXPECT_EQ(minorTickCount(cover, 25, 12.5), 10.0);
    EXPECT_TRUE(std::isinf(majorTickCount(cover, 0)));
    // The quotient 1e300 / 1e-300 exceeds the range of a double, so the count is infinity rather
    // than a wrapped integer.
    EXPECT_TRUE(std::isinf(majorTickCount(coverInterval(0, 1e300, 1e-300), 1e-300)));
}

TEST(LabelSkip, TruncatesTheLabelsPerSpacing) {
    struct Row {
        double extent;
        double spacing;
        int skip;
    };
    Row const rows[] = {
        {40, 15, 2},
        {40, 40, 1},
        {39.9, 40, 0},
        {0, 15, 0},
        {40, 0, 0},
        {-4, 15, 0},
        {std::nan(""), 15, 0},
        {40, std::nan(""), 0},
        // Far more than a generation holds: capped instead of overflowing an int.
        {1e300, 1e-300, static_cast<int>(kMaxTicksPerGeneration)},
    };
    for (Row const& row : rows) {
        SCOPED_TRACE(testing::Message() << row.extent << " / " << row.spacing);
        // The quotient is cut, not rounded: 40 / 15 = 2.67 gives 2 and 39.9 / 40 gives 0. Zero
        // also answers a zero, negative or NaN input.
        EXPECT_EQ(labelSkipFor(row.extent, row.spacing), row.skip);
    }
}

} // namespace
