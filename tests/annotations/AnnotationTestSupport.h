// Helpers shared by the annotation tests: real font metrics and rectangle comparisons.
#pragma once

#include "backends/recording/RecordingPainter.h"
#include "host/FontMetrics.h"
#include "host/Matrix.h"
#include "host/Point.h"
#include "host/Rect.h"
#include "host/String.h"
#include "hostkit/GuiApplication.h"
#include "style/PropertyStyle.h"
#include "style/StyleHandle.h"
#include "style/StyleKind.h"
#include "style/StyleRegistry.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

inline std::ostream& operator<<(std::ostream& os, Rect const& r) {
    return os << "Rect(" << r.left() << ", " << r.top() << ", " << r.width() << ", " << r.height()
              << ")";
}

inline std::ostream& operator<<(std::ostream& os, Point const& p) {
    return os << "Point(" << p.x() << ", " << p.y() << ")";
}

namespace annotations_test {

// Layout figures are sums of measured metrics; allow for the order of the additions.
constexpr double Tolerance = 1e-9;

inline ::testing::AssertionResult rectNear(Rect const& actual, Rect const& expected) {
    bool const near = std::abs(actual.left() - expected.left()) < Tolerance &&
                      std::abs(actual.top() - expected.top()) < Tolerance &&
                      std::abs(actual.width() - expected.width()) < Tolerance &&
                      std::abs(actual.height() - expected.height()) < Tolerance;
    if (near)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << actual << ", expected " << expected;
}

inline ::testing::AssertionResult pointNear(Point const& actual, Point const& expected) {
    if (std::abs(actual.x() - expected.x()) < Tolerance &&
        std::abs(actual.y() - expected.y()) < Tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << actual << ", expected " << expected;
}

inline double widthOf(Font const& font, std::wstring const& text) {
    return FontMetrics(font).width(String(text));
}

inline std::vector<chartplug::RecordingPainter::Record>
drawTexts(chartplug::RecordingPainter const& painter) {
    return painter.recordsOf(chartplug::RecordingPainter::DrawText);
}

// An ordinary graph-kind style record whose title and legend fonts are the given ones.
inline StyleHandle styleWithFonts(Font const& titleFont, Font const& legendFont) {
    boost::shared_ptr<PropertyStyle> style = StyleRegistry::createStyle(GraphKind, false);
    style->setTitleFont(titleFont);
    style->setLegendFont(legendFont);
    return style->primaryHandle();
}

// Real metrics need a Qt application; every fixture starts one (idempotent).
class GuiTest : public ::testing::Test {
protected:
    void SetUp() override { chartplug::ensureGuiApplication(); }
};

} // namespace annotations_test
