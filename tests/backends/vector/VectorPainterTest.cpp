// VectorPainter and DevicePolyline: device-unit geometry, cut to the page, thinned per pixel.
#include "backends/vector/VectorPainter.h"
#include "backends/vector/DevicePolyline.h"
#include "backends/vector/SvgDocument.h"

#include "host/PainterPath.h"

#include <QBuffer>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using chartplug::DevicePolyline;
using chartplug::SvgDocument;
using chartplug::VectorPainter;

QRectF const Page(0, 0, 100, 100);

TEST(DevicePolyline, CutsAtTheBoundsKeepingTheDirection) {
    struct Case {
        char const* what;
        std::vector<QPointF> in;
        std::vector<std::vector<QPointF>> out;
    };
    double const nan = std::numeric_limits<double>::quiet_NaN();
    // The far point checks that clipping keeps the slope: 1e298 / 1e300 is 0.01, so 90 units on
    // from x = 10 the line leaves at y = 50 + 0.9. On the way back from (50, 200) to (60, 50), y =
    // 100 is reached after two thirds of the segment, at x = 56.67, and a new piece starts there.
    // A NaN vertex also ends a piece, and nothing is joined across it.
    Case const cases[] = {
        {"inside", {{10, 10}, {20, 30}, {40, 10}}, {{{10, 10}, {20, 30}, {40, 10}}}},
        {"to a far point", {{10, 50}, {1e300, 50 + 1e298}}, {{{10, 50}, {100, 50.9}}}},
        {"out and back",
         {{50, 50}, {50, 200}, {60, 50}},
         {{{50, 50}, {50, 100}}, {{56.6666666667, 100}, {60, 50}}}},
        {"a gap of no number",
         {{10, 10}, {20, 20}, {nan, 5}, {30, 30}, {40, 40}},
         {{{10, 10}, {20, 20}}, {{30, 30}, {40, 40}}}},
        {"wholly outside", {{-10, -10}, {-20, 50}}, {}},
    };
    for (Case const& c : cases) {
        auto pieces = DevicePolyline::cut(c.in, Page);
        // The sizes are asserted before the elements are read, so a wrong count ends the test
        // instead of indexing past the end.
        ASSERT_EQ(pieces.size(), c.out.size()) << c.what;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            ASSERT_EQ(pieces[i].size(), c.out[i].size()) << c.what;
            for (std::size_t j = 0; j < pieces[i].size(); ++j) {
                EXPECT_NEAR(pieces[i][j].x(), c.out[i][j].x(), 1e-6) << c.what;
                EXPECT_NEAR(pieces[i][j].y(), c.out[i][j].y(), 1e-6) << c.what;
            }
        }
    }
}

TEST(DevicePolyline, ThinsARunToItsFirstExtremesAndLastPerColumn) {
    std::vector<QPointF> dense;
    // Three quarter-pixel columns of 100 vertices each, zig-zagging about 50, with their
    // extremes inside the run (the highest first in the second column).
    for (int column = 0; column < 3; ++column)
        for (int i = 0; i < 100; ++i) {
            // The ordinary vertices alternate around 50 by at most 6, so they stay within 44 to 56
            // and the two planted extremes are the only ones at 5 and 95.
            double y = 50.0 + (i % 2 ? 1 : -1) * (i % 7);
            // Columns 0 and 2 get 5 at i = 30 and 95 at i = 70; column 1 gets them the other way
            // round.
            if (i == 30 || i == 70)
                y = (i == 30) == (column != 1) ? 5.0 : 95.0;
            // Within a column x grows by at most 99 * 0.002 = 0.198, less than the 0.25 step, so
            // no column runs into the next.
            dense.push_back({10.0 + column * 0.25 + i * 0.002, y});
        }
    std::vector<QPointF> thin = DevicePolyline::thin(dense);
    // Four vertices are kept for each of the three columns: first, two extremes and last.
    ASSERT_EQ(thin.size(), 12u);
    for (int column = 0; column < 3; ++column) {
        std::vector<QPointF> run(dense.begin() + column * 100, dense.begin() + column * 100 + 100);
        EXPECT_EQ(thin[column * 4], run.front());
        EXPECT_EQ(thin[column * 4 + 3], run.back());
        double low = 1e9, high = -1e9;
        for (QPointF const& p : run) {
            low = std::min(low, p.y());
            high = std::max(high, p.y());
        }
        // The two middle vertices are compared through min and max because either extreme may come
        // first.
        EXPECT_EQ(std::min(thin[column * 4 + 1].y(), thin[column * 4 + 2].y()), low);
        EXPECT_EQ(std::max(thin[column * 4 + 1].y(), thin[column * 4 + 2].y()), high);
    }
    // One vertex below the threshold the run comes back unchanged, although all its points
    // coincide and would fall in one column.
    std::vector<QPointF> few(DevicePolyline::MinThinnedCount - 1, QPointF(5, 5));
    EXPECT_EQ(DevicePolyline::thin(few), few);
}

TEST(DevicePolyline, ClipsAPolygonToTheBounds) {
    // A bar from inside to far beyond the bottom keeps the part inside.
    std::vector<QPointF> bar = {{20, 40}, {30, 40}, {30, 1e300}, {20, 1e300}};
    std::vector<QPointF> clipped = DevicePolyline::clipPolygon(bar, Page);
    ASSERT_EQ(clipped.size(), 4u);
    for (QPointF const& p : clipped) {
        // Only the coordinates are checked, so the clipped polygon may start at any corner. The
        // two far corners must move up to y = 100 with x still 20 or 30.
        EXPECT_TRUE(p.x() == 20 || p.x() == 30);
        EXPECT_TRUE(p.y() == 40 || p.y() == 100);
    }
    EXPECT_TRUE(DevicePolyline::clipPolygon({{-5, -5}, {-1, -5}, {-1, -1}}, Page).empty());
}

// Returns the SVG text of what `paint` draws on a 100 by 80 page. The parameter is a plain
// function pointer, so the lambdas passed in cannot capture anything.
std::string svgOf(void (*paint)(VectorPainter&)) {
    if (!QGuiApplication::instance()) {
        // QGuiApplication keeps a reference to argc and uses argv for as long as it lives, so
        // these are static like the application itself.
        static int argc = 1;
        static char name[] = "test";
        static char* argv[] = {name, nullptr};
        // Must be set before the application is constructed, which is when Qt picks its platform
        // plugin; offscreen needs no display.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static QGuiApplication app(argc, argv);
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    SvgDocument svg(QSize(100, 80), QStringLiteral("test & <title>"));
    {
        // The painter writes its last run in its destructor, so its scope has to close before the
        // document is written out.
        VectorPainter painter(svg);
        paint(painter);
    }
    EXPECT_TRUE(svg.write(buffer));
    return buffer.data().toStdString();
}

// Under a data-space matrix the file holds device coordinates and the pen's own width.
TEST(VectorPainter, WritesDeviceCoordinatesAndPlainWidths) {
    std::string svg = svgOf([](VectorPainter& p) {
        Pen pen(Color(255, 0, 0));
        pen.setWidthF(2.0);
        p.setPen(pen);
        // Maps (x, y) to (10x, 100 - 10y): (1, 1) becomes (10, 90), (2, 3) becomes (20, 70) and
        // (4, 2) becomes (40, 80). The pen width must stay 2 rather than grow to 20.
        p.setMatrix(Matrix(10, 0, 0, -10, 0, 100));
        PainterPath first;
        first.moveTo(Point(1, 1));
        first.lineTo(Point(2, 3));
        PainterPath second; // continues the first: one polyline in the file
        second.moveTo(Point(2, 3));
        second.lineTo(Point(4, 2));
        p.drawPath(first);
        p.drawPath(second);
    });
    EXPECT_EQ(svg.find("non-scaling-stroke"), std::string::npos);
    EXPECT_NE(svg.find("stroke-width=\"2\""), std::string::npos) << svg;
    EXPECT_NE(svg.find("points=\"10,90 20,70 40,80 \""), std::string::npos) << svg;
}

// Viewers take the size as it stands: in pixels, never millimetres that round up.
TEST(SvgDocument, GivesItsSizeInPixels) {
    std::string svg = svgOf([](VectorPainter&) {});
    EXPECT_NE(svg.find("<svg width=\"100px\" height=\"80px\" viewBox=\"0 0 100 80\""),
              std::string::npos)
        << svg;
    EXPECT_EQ(svg.find("mm\""), std::string::npos) << svg;
    EXPECT_NE(svg.find("<title>test &amp; &lt;title&gt;</title>"), std::string::npos) << svg;
}

// What is drawn under a clip lies in a group under that clip, in device units; a clip
// dropped by restore or set again gives groups of their own, the same clip one path.
TEST(VectorPainter, WritesClipsAsClipPaths) {
    std::string svg = svgOf([](VectorPainter& p) {
        p.setMatrix(Matrix(2, 0, 0, 2, 0, 0));
        p.drawLine(Point(0, 0), Point(50, 40)); // unclipped
        p.save();
        // Becomes (10, 10) to (30, 30) in device units, the first clip path.
        p.setClipRect(Rect(5, 5, 10, 10));
        p.drawLine(Point(0, 1), Point(50, 41));
        p.setClipRect(Rect(0, 0, 10, 10), ClipIntersect); // (10, 10) to (20, 20) in device units
        p.drawLine(Point(0, 2), Point(50, 42));
        p.restore();
        p.drawLine(Point(0, 3), Point(50, 43));
        // The same device rectangle as the first clip, so it opens a second group that refers to
        // clip1 rather than defining a third path.
        p.setClipRect(Rect(5, 5, 10, 10));
        p.drawLine(Point(0, 4), Point(50, 44));
    });
    auto count = [&svg](std::string const& what) {
        std::size_t n = 0;
        for (std::size_t at = svg.find(what); at != std::string::npos; at = svg.find(what, at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(count("<clipPath "), 2u) << svg;
    EXPECT_NE(svg.find("d=\"M10,10L30,10L30,30L10,30L10,10\""), std::string::npos) << svg;
    EXPECT_EQ(count("clip-path=\"url(#clip1)\""), 2u) << svg;
    EXPECT_EQ(count("clip-path=\"url(#clip2)\""), 1u) << svg;
    // The unclipped lines lie outside every clipped group.
    std::size_t const firstGroup = svg.find("clip-path=\"url(");
    // A missing line fails here too, because npos is the largest value of size_t.
    EXPECT_LT(svg.find("points=\"0,0 100,80 \""), firstGroup) << svg;
    std::size_t const afterRestore = svg.find("points=\"0,6 100,86 \"");
    // Asserted because rfind from npos would search the whole text instead of the part before this
    // line.
    ASSERT_NE(afterRestore, std::string::npos) << svg;
    // Searches back from the line drawn after restore for the place where one clipped group closes
    // and the next opens, as the first clip gives way to the narrower one.
    std::size_t const groupEnd = svg.rfind("</g>\n<g clip-path", afterRestore);
    EXPECT_NE(groupEnd, std::string::npos) << svg;
}

} // namespace
