// Tests of fonts and metrics: family resolution, 96 dpi, agreement with drawn text.
#include "host/FontMetrics.h"
#include "backends/qt/QtPainter.h"
#include "hostkit/GuiApplication.h"

#include <QCoreApplication>
#include <QFontInfo>
#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>

using chartplug::QtPainter;

namespace {

// Left and right inked columns, or (-1, -1) for a blank image.
std::pair<int, int> inkColumns(QImage const& img) {
    int left = -1, right = -1;
    for (int x = 0; x < img.width(); ++x)
        for (int y = 0; y < img.height(); ++y)
            if (qGray(img.pixel(x, y)) < 160) {
                if (left < 0)
                    left = x;
                right = x;
                break;
            }
    return {left, right};
}

QImage drawText(Font const& font, double x, String const& text) {
    QImage img(600, 80, QImage::Format_ARGB32);
    img.fill(Qt::white);
    QtPainter p(&img);
    p.setFont(font);
    p.setPen(Color(0, 0, 0));
    p.drawText(Point(x, 60), text);
    return img;
}

class HostFontMetrics : public ::testing::Test {
protected:
    void SetUp() override { chartplug::ensureGuiApplication(); }
};

} // namespace

TEST_F(HostFontMetrics, DefaultFontIsLiberationSansAt12Pixels) {
    Font f;
    EXPECT_EQ(f.family(), String(L"Arial"));
    EXPECT_EQ(f.pixelSize(), 12.0);
    QFont q = f.toQFont();
    EXPECT_EQ(q.pixelSize(), 12);
    EXPECT_EQ(QFontInfo(q).family(), QStringLiteral("Liberation Sans"));
    FontMetrics fm(f);
    EXPECT_GT(fm.ascent(), 8.0);
    EXPECT_GT(fm.descent(), 1.0);
    EXPECT_NEAR(fm.height(), fm.ascent() + fm.descent(), 1.0);
    EXPECT_EQ(fm.boundingRect(String(L"12")).top(), -fm.ascent());
    EXPECT_EQ(fm.boundingRect(String(L"12")).width(), fm.width(String(L"12")));
}

TEST_F(HostFontMetrics, MeasuredWidthIsDrawnWidth) {
    for (double points : {9.0, 14.0, 24.0}) {
        Font font;
        font.setPointSize(points);
        FontMetrics fm(font);
        // Drawing the tail where the measured head ends must put its ink exactly where
        // the whole text puts it.
        String head(L"Value "), tail(L"12345"), whole(L"Value 12345");
        double x0 = 20;
        auto full = inkColumns(drawText(font, x0, whole));
        auto part = inkColumns(drawText(font, x0 + fm.width(head), tail));
        ASSERT_GE(full.first, 0);
        EXPECT_NEAR(part.second, full.second, 1) << points << " pt";
        // And the ink of the whole text spans the measured width, bearings aside.
        EXPECT_NEAR(full.second + 1 - x0, fm.width(whole), 0.15 * font.pixelSize() + 1)
            << points << " pt";
    }
}

TEST_F(HostFontMetrics, LargerFontsMeasureWider) {
    Font small, large;
    large.setPointSize(18);
    String text(L"Axis title");
    EXPECT_GT(FontMetrics(large).width(text), 1.8 * FontMetrics(small).width(text));
    EXPECT_EQ(FontMetrics(small).width(String()), 0.0);
}

// Runs in a fresh process (threadsafe style), where no Qt application exists yet.
TEST(HostFontMetricsDeathTest, EstimatesWithoutAnApplication) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            bool ok = QCoreApplication::instance() == nullptr;
            FontMetrics fm{Font()};
            double w = fm.width(String(L"1234"));
            ok = ok && w > 20 && w < 35 && fm.height() > 10 && fm.height() < 16;
            ok = ok && FontMetrics(Font()).width(String(L"1234")) == w;
            Font broken;
            broken.setPointSize(NAN);
            ok = ok && FontMetrics(broken).height() > 0;
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
