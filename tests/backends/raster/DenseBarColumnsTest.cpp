// Tests that bars narrower than a pixel come out of the raster backend as the plain Qt backend
// draws them.
#include "backends/raster/DenseBarColumns.h"
#include "backends/qt/QtPainter.h"
#include "backends/raster/RasterPainter.h"
#include "common/ImageDifference.h"
#include "hostkit/GuiApplication.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

using chartplug::DenseBarColumns;
using chartplug::testsupport::maxChannelDifference;
using chartplug::testsupport::meanChannelDifference;

namespace {

using Scene = std::function<void(Painter&)>;

QImage render(Scene const& scene, bool plain, QImage::Format format) {
    QImage image(60, 50, format);
    image.fill(Qt::white);
    if (plain) {
        chartplug::QtPainter painter(&image);
        scene(painter);
    } else {
        chartplug::RasterPainter painter(&image);
        scene(painter);
    }
    return image;
}

// A bar as the bar series draws it: saved state, brush, pen, its outline open along the
// baseline, restored.
void bar(Painter& p, double left, double width, double top, double base, Color const& fill,
         Pen const& pen) {
    p.save();
    p.setBrush(fill);
    p.setPen(pen);
    PainterPath path;
    path.moveTo(left, base);
    path.lineTo(left, top);
    path.lineTo(left + width, top);
    path.lineTo(left + width, base);
    p.drawPath(path);
    p.restore();
}

// Rectangles closed where they began, their first side along the top.
void closedBars(Painter& p) {
    for (int i = 0; i < 10; ++i) {
        double const left = 2.7 + i * 5.11, right = left + 0.03 + 0.021 * i;
        double const top = 4.2 + i * 0.77, bottom = 40.9 - i * 1.3;
        PainterPath path;
        path.moveTo(left, top);
        path.lineTo(right, top);
        path.lineTo(right, bottom);
        path.lineTo(left, bottom);
        path.lineTo(left, top);
        p.drawPath(path);
    }
}

Color const kFill(158, 202, 225);
Pen const kOutline(Color(8, 81, 156));

class DenseBars : public ::testing::Test {
protected:
    void SetUp() override { chartplug::ensureGuiApplication(); }
};

} // namespace

// A few narrow rectangles, each alone in its column: every pass blended as the raster engine
// blends it, so the pixels are Qt's own, whichever way the outline turns, open or closed, under
// a clip, a scaling matrix or a thin pen.
TEST_F(DenseBars, SparseNarrowBarsAreQtsPixels) {
    struct Case {
        char const* name;
        Scene scene;
        int tolerance; // a translucent hairline: its 8-bit rounding, as for any other line
    };
    Case const cases[] = {
        {"open along the baseline, up and down",
         [](Painter& p) {
             p.setRenderHint(RenderHintAntialiasing, true);
             for (int i = 0; i < 12; ++i) {
                 double const left = 3.1 + i * 4.37 + i * 0.013;
                 bar(p, left, 0.02 * i + 0.001, i % 2 ? 5.3 + i : 44.6 - i, 25.45, kFill, kOutline);
             }
         },
         0},
        {"closed, horizontal side first, translucent",
         [](Painter& p) {
             p.setRenderHint(RenderHintAntialiasing, true);
             p.setBrush(Color(200, 30, 30, 120));
             p.setPen(Pen(Color(0, 0, 0, 180), 0.5));
             closedBars(p);
         },
         2},
        {"closed, opaque outline",
         [](Painter& p) {
             p.setRenderHint(RenderHintAntialiasing, true);
             p.setBrush(Color(200, 30, 30, 120));
             p.setPen(Pen(Color(0, 0, 0)));
             closedBars(p);
         },
         0},
        {"data units under a flipping matrix, clipped, no pen",
         [](Painter& p) {
             p.setRenderHint(RenderHintAntialiasing, true);
             p.setClipRect(Rect(10.3, 8.6, 35.2, 30.1));
             p.setMatrix(Matrix(0.5, 0, 0, -2.0, 4.25, 45.5), false);
             Pen none(kOutline);
             none.setPenStyle(PenStyleNone);
             for (int i = 0; i < 10; ++i)
                 bar(p, 9.0 * i + 0.3, 0.1 + 0.04 * i, 3.0 + 1.9 * i, 0.0, kFill,
                     i % 3 ? kOutline : none);
         },
         0},
    };
    for (Case const& c : cases) {
        for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
            QImage const plain = render(c.scene, true, format);
            QImage const optimised = render(c.scene, false, format);
            EXPECT_LE(maxChannelDifference(plain, optimised), c.tolerance)
                << c.name << ", format " << format;
            EXPECT_GT(chartplug::testsupport::inkedPixels(optimised), 100) << c.name;
        }
    }
}

// Hundreds of bars in each column, gathered and blended once per pixel, with a selected one
// in another colour, a line drawn over them and more bars after it: the picture stays
// within 8-bit rounding and the order of the passes over a pixel, and the line stays on top.
TEST_F(DenseBars, GatheredBarsKeepThePicture) {
    Scene const scene = [](Painter& p) {
        p.setRenderHint(RenderHintAntialiasing, true);
        std::uint64_t state = 7;
        auto next = [&state] {
            state = state * 6364136223846793005ULL + 1442695040888963407ULL;
            return double(state >> 11) / double(std::uint64_t(1) << 53);
        };
        int const n = 20000;
        for (int i = 0; i < n; ++i) {
            if (i == n / 2) {
                p.setPen(Pen(Color(220, 20, 20), 1.0));
                p.drawLine(Point(0, 24.5), Point(60, 24.5));
            }
            double const left = 5.0 + 50.0 * i / n;
            double const top = 25.0 + 18.0 * std::sin(i * 0.0015) + 4.0 * (next() - 0.5);
            Color const fill = i % 997 == 0 ? Color(250, 200, 20) : kFill;
            bar(p, left, 0.9 * 50.0 / n, top, 25.0, fill, kOutline);
        }
    };
    QImage const plain = render(scene, true, QImage::Format_RGB32);
    QImage const optimised = render(scene, false, QImage::Format_RGB32);
    EXPECT_LE(maxChannelDifference(plain, optimised), 12);
    EXPECT_LE(meanChannelDifference(plain, optimised), 0.5);
    // The line, drawn after the bars on its left, lies over them; the bars on its right,
    // drawn after it, over the line.
    for (QImage const* image : {&plain, &optimised}) {
        QRgb const overBars = image->pixel(15, 24), underBars = image->pixel(45, 24);
        EXPECT_GT(qRed(overBars), 150);
        EXPECT_LT(qGreen(overBars), 100);
        EXPECT_LT(qRed(underBars), 100);
    }
}

// Only an outline of a move and three or four lines along the axes, narrower than the limit
// and inside the bounds, is taken; its corners come back in device units.
TEST(DenseBarColumns, TakesOnlyNarrowAxisAlignedRectangles) {
    auto outline = [](std::initializer_list<Point> points, bool close = false) {
        PainterPath path;
        bool first = true;
        for (Point const& q : points) {
            if (first)
                path.moveTo(q);
            else
                path.lineTo(q);
            first = false;
        }
        if (close)
            path.lineTo(*points.begin());
        return path;
    };
    QRectF const bounds(0, 0, 100, 100);
    Matrix const identity;
    struct Case {
        char const* name;
        PainterPath path;
        Matrix matrix;
        int count;
    };
    Case const cases[] = {
        {"bar", outline({{10, 50}, {10, 20}, {10.1, 20}, {10.1, 50}}), identity, 4},
        {"closed", outline({{10, 20}, {10.1, 20}, {10.1, 50}, {10, 50}}, true), identity, 5},
        {"scaled into range", outline({{1, 0}, {1, 5}, {1.2, 5}, {1.2, 0}}),
         Matrix(1, 0, 0, -2, 0, 60), 4},
        {"too wide", outline({{10, 50}, {10, 20}, {10.25, 20}, {10.25, 50}}), identity, 0},
        {"slanted side", outline({{10, 50}, {10.01, 20}, {10.1, 20}, {10.1, 50}}), identity, 0},
        {"rotated", outline({{10, 50}, {10, 20}, {10.1, 20}, {10.1, 50}}),
         Matrix(0, 1, -1, 0, 100, 0), 0},
        {"outside", outline({{10, 50}, {10, -20}, {10.1, -20}, {10.1, 50}}), identity, 0},
        {"not finite", outline({{10, 50}, {10, NAN}, {10.1, NAN}, {10.1, 50}}), identity, 0},
        {"two sides", outline({{10, 50}, {10, 20}, {10.1, 20}}), identity, 0},
    };
    for (Case const& c : cases) {
        QPointF device[5];
        int const count = DenseBarColumns::deviceRectangle(c.path, c.matrix, bounds, device);
        EXPECT_EQ(count, c.count) << c.name;
        if (count) {
            Point const corner = c.matrix.map(Point(c.path.elementAt(2).x, c.path.elementAt(2).y));
            EXPECT_EQ(device[2], QPointF(corner.x(), corner.y())) << c.name;
        }
    }
}
