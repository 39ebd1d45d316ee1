// BadSettingsTest: layout, axes and painting over degenerate visible ranges.
#include "HostGraphTest.h"

#include "host/IGraphSettings.h"
#include "interfaces/Axis.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <limits>
#include <ostream>
#include <string>

namespace {

using robustness::HostGraphTest;
using robustness::isFinite;

double const inf = std::numeric_limits<double>::infinity();
double const nan = std::numeric_limits<double>::quiet_NaN();

struct RangeCase {
    char const* name;
    double low;
    double high;
    bool equalScale;
    /// Whether a data-to-device mapping exists (else the plot stays empty).
    bool mapped;
};

// Failure messages name the case, not its bytes.
void PrintTo(RangeCase const& c, std::ostream* os) {
    *os << c.name;
}

class BadRangeTest : public HostGraphTest, public ::testing::WithParamInterface<RangeCase> {
protected:
    BadRangeTest() {
        RangeCase const& c = GetParam();
        settings.setRange(1, c.low, c.high);
        settings.setRange(2, c.low, c.high);
        settings.setEqualScale(c.equalScale);
        model->addSeries(1, {Point(0, 0), Point(1, 1), Point(2, 4)});
        model->addSeries(0, {Point(0, 1), Point(1, 2)});
    }
};

// Every range gives finite transforms (the identity when no mapping exists), bounded
// axes and a paint; with a mapping the series are drawn.
TEST_P(BadRangeTest, LaysOutAndPaintsWithFiniteTransforms) {
    load();
    EXPECT_TRUE(isFinite(graph->baseTransform()));
    EXPECT_TRUE(isFinite(graph->dataToDevice()));
    EXPECT_EQ(!graph->baseTransform().isIdentity(), GetParam().mapped);
    bool painted = false;
    chartplug::RecordingPainter recording = paint(&painted);
    EXPECT_TRUE(painted);
    // Tick generation is capped whatever the range: a handful of labels per axis.
    EXPECT_LT(recording.count(chartplug::RecordingPainter::DrawText), 400u);
    for (int edge = AxisTop; edge <= AxisRight; ++edge) {
        Axis* axis = graph->axis(enAxisType(edge));
        ASSERT_NE(axis, nullptr);
        EXPECT_TRUE(std::isfinite(axis->maxLabelWidth()));
        EXPECT_TRUE(std::isfinite(axis->maxLabelHeight()));
    }
    EXPECT_GT(paintedPixels(), 0);
    // Zoom and pan keep what the layout gave: finite.
    graph->zoomAt(2, 2, Point(300, 200));
    graph->pan(15, -5);
    EXPECT_TRUE(isFinite(graph->dataToDevice()));
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, BadRangeTest,
    ::testing::Values(
        RangeCase{"equalBounds", 5, 5, false, true},
        RangeCase{"equalBoundsSquare", 5, 5, true, true}, RangeCase{"reversed", 10, 0, false, true},
        RangeCase{"reversedSquare", 10, 0, true, true},
        RangeCase{"infinite", -inf, inf, false, false}, RangeCase{"nanLow", nan, 1, false, false},
        RangeCase{"nanBoth", nan, nan, true, false},
        RangeCase{"overflowingSpan", -1e308, 1e308, false, false},
        RangeCase{"overflowingSpanSquare", -DBL_MAX, DBL_MAX, true, false},
        RangeCase{"huge", 0, 1e300, false, true}, RangeCase{"tinySpan", 1, 1 + 1e-15, false, true},
        RangeCase{"denormalSpan", 0, 5e-324, false, false}),
    [](auto const& info) { return std::string(info.param.name); });

/// A host's own settings that contradict themselves.
class LyingSettings : public IGraphSettings {
public:
    LyingSettings(double low, double high, double span) : m_low(low), m_high(high), m_span(span) {}
    double* range(double out[2], int, int) override {
        out[0] = m_low;
        out[1] = m_high;
        return out;
    }
    double span(int) override { return m_span; }
    bool contains(double const point[2], int) override { return point[0] == point[0]; }
    bool equalScale() override { return false; }

private:
    double m_low, m_high, m_span;
};

// A span that disagrees with the range (negative, larger, denormal) mirrors or shrinks
// the mapping but never makes it non-finite.
TEST_F(HostGraphTest, SettingsWhoseSpanContradictsTheRangeStayFinite) {
    model->addSeries(1, {Point(0, 0), Point(5, 5)});
    double const spans[] = {-10, 1e300, 5e-324, -0.0};
    for (double span : spans) {
        SCOPED_TRACE(span);
        LyingSettings lying(0, 10, span);
        graph->setSettings(&lying);
        load();
        EXPECT_TRUE(isFinite(graph->dataToDevice()));
        bool painted = false;
        paint(&painted);
        EXPECT_TRUE(painted);
        graph->setSettings(&settings);
    }
}

} // namespace
