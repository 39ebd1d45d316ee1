// HostFontTest: font sizes from the far ends of double in the host's metrics and drawing.
#include "host/Font.h"
#include "host/FontMetrics.h"
#include "hostkit/GuiApplication.h"

#include <QFont>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

double const nan = std::numeric_limits<double>::quiet_NaN();
double const inf = std::numeric_limits<double>::infinity();

// Fonts are measured once per face and kept. A size that compares neither less nor greater
// (NaN) once took the place of every size of its family, so that after one bad font every
// text of that family was measured and drawn at the bad font's fallback size. Each family
// here is measured first with the bad size, so the test sees that case on a fresh cache.
TEST(HostFont, BadSizeMeasuredFirstDoesNotStandForOtherSizes) {
    chartplug::ensureGuiApplication();
    double const badSizes[] = {nan, inf, -inf};
    int family = 0;
    for (double bad : badSizes) {
        SCOPED_TRACE(bad);
        String const name(std::wstring(L"Robustness Face ") + std::to_wstring(family++));
        FontMetrics const badMetrics{Font(name, bad)};
        EXPECT_TRUE(std::isfinite(badMetrics.height()));
        EXPECT_GT(badMetrics.height(), 0.0);
        double const small = FontMetrics(Font(name, 6)).height();
        double const large = FontMetrics(Font(name, 40)).height();
        EXPECT_GT(large, 2 * small);
        EXPECT_EQ(Font(name, 40).toQFont().pixelSize(), 53);
    }
}

// Sizes Qt cannot take (0, negative, denormal, astronomic) are measured finite and
// positive or zero, never NaN.
TEST(HostFont, SizesQtCannotTakeMeasureFinite) {
    chartplug::ensureGuiApplication();
    for (double size : {0.0, -1.0, 5e-324, 1e300, 2147483648.0}) {
        SCOPED_TRACE(size);
        FontMetrics const metrics{Font(String(L"Arial"), size)};
        EXPECT_TRUE(std::isfinite(metrics.height()));
        EXPECT_TRUE(std::isfinite(metrics.width(String(L"Label"))));
        EXPECT_GE(metrics.width(String(L"Label")), 0.0);
    }
}

} // namespace
