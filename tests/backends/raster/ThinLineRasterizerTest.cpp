// Tests of the hairline rasteriser: Qt's own pixels for ordinary strokes, dense runs close.
#include "backends/raster/ThinLineRasterizer.h"
#include "common/ImageDifference.h"
#include "hostkit/GuiApplication.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

using chartplug::ThinLineRasterizer;

namespace {

struct Stroke {
    std::vector<QPointF> points;
};

struct Scene {
    QColor color;
    double width;
    Qt::PenCapStyle cap;
    QRect clip;
    std::vector<Stroke> strokes;
};

QImage blank() {
    QImage img(120, 90, QImage::Format_RGB32);
    img.fill(QColor(250, 240, 230));
    return img;
}

// Every stroke as its own path through QPainter, under a rectangular clip.
QImage byQt(Scene const& scene) {
    QImage img = blank();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setClipRect(scene.clip);
    QPen pen(scene.color, scene.width);
    pen.setCosmetic(true);
    pen.setCapStyle(scene.cap);
    p.setPen(pen);
    for (Stroke const& s : scene.strokes) {
        QPainterPath path;
        path.moveTo(s.points[0]);
        for (std::size_t i = 1; i < s.points.size(); ++i)
            path.lineTo(s.points[i]);
        p.drawPath(path);
    }
    return img;
}

QImage byRasterizer(Scene const& scene) {
    QImage img = blank();
    ThinLineRasterizer r;
    r.setTarget(&img, scene.clip);
    r.setPen(scene.color.rgba64(), scene.width, scene.cap != Qt::FlatCap);
    for (Stroke const& s : scene.strokes)
        r.drawPolyline(s.points.data(), s.points.size());
    r.flush();
    return img;
}

using chartplug::testsupport::maxChannelDifference;

class HostThinLineRasterizer : public ::testing::Test {
protected:
    void SetUp() override { chartplug::ensureGuiApplication(); }
};

} // namespace

// Strokes of every direction and length, open and closed, off the edges and across the
// clip, thin and translucent pens, with and without caps: the same pixels as Qt.
TEST_F(HostThinLineRasterizer, OrdinaryStrokesAreQtsPixels) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> coordinate(-15.0, 135.0);
    struct Pen {
        QColor color;
        double width;
        Qt::PenCapStyle cap;
        QRect clip;
    };
    Pen const pens[] = {
        {QColor(31, 119, 180), 1.0, Qt::SquareCap, QRect(0, 0, 120, 90)},
        {QColor(200, 30, 10), 1.0, Qt::FlatCap, QRect(10, 5, 90, 70)},
        {QColor(0, 0, 0, 128), 1.0, Qt::RoundCap, QRect(0, 0, 120, 90)},
        {QColor(20, 160, 20), 0.5, Qt::SquareCap, QRect(30, 20, 60, 40)},
        {QColor(90, 0, 200), 0.0, Qt::SquareCap, QRect(0, 0, 120, 90)},
    };
    for (Pen const& pen : pens) {
        Scene scene{pen.color, pen.width, pen.cap, pen.clip, {}};
        for (int s = 0; s < 40; ++s) {
            Stroke stroke;
            int const n = 2 + s % 5;
            for (int i = 0; i < n; ++i)
                stroke.points.emplace_back(coordinate(random), coordinate(random) * 0.7);
            if (s % 7 == 0)
                stroke.points.push_back(stroke.points.front()); // closed: no caps
            scene.strokes.push_back(stroke);
        }
        // Axis-parallel and very short strokes, and a zero-length one.
        scene.strokes.push_back({{QPointF(5.5, 10), QPointF(5.5, 80)}});
        scene.strokes.push_back({{QPointF(3, 44.25), QPointF(110, 44.25)}});
        scene.strokes.push_back({{QPointF(60.1, 30.2), QPointF(60.3, 30.25)}});
        scene.strokes.push_back({{QPointF(70, 70), QPointF(70, 70)}});
        EXPECT_EQ(maxChannelDifference(byQt(scene), byRasterizer(scene)), 0)
            << "pen width " << pen.width << ", cap " << pen.cap;
    }
}

// A series far denser than the device: a thousand connected segments inside one pixel
// column, up and down. Accumulated, each pixel is blended once; the picture stays Qt's up
// to rounding and the slope across half a pixel.
TEST_F(HostThinLineRasterizer, DenseRunsStayCloseToQt) {
    std::mt19937 random(11);
    std::uniform_real_distribution<double> height(10.0, 80.0);
    Scene scene{QColor(31, 119, 180), 1.0, Qt::SquareCap, QRect(0, 0, 120, 90), {}};
    Stroke dense;
    for (int i = 0; i < 4000; ++i)
        dense.points.emplace_back(20.0 + i * 0.02, height(random)); // 50 points per pixel
    scene.strokes.push_back(dense);
    // A sparser band over it: runs of a few points, drawn one by one.
    Stroke sparse;
    for (int i = 0; i < 200; ++i)
        sparse.points.emplace_back(10.0 + i * 0.5, 45 + 30 * std::sin(i * 0.3));
    scene.strokes.push_back(sparse);
    QImage const qt = byQt(scene), ours = byRasterizer(scene);
    EXPECT_LE(maxChannelDifference(qt, ours), 24);
    // Where the dense band is, both are solid.
    EXPECT_EQ(ours.pixel(60, 45), qt.pixel(60, 45));
    EXPECT_EQ(QColor(ours.pixel(60, 45)), QColor(31, 119, 180));
}

// Nothing is drawn until flush() for an open dense run, and nothing twice after it.
TEST_F(HostThinLineRasterizer, FlushBlendsAnOpenRunOnce) {
    QImage img = blank();
    QImage const before = img.copy(); // the rasteriser writes into img's buffer as it is
    ThinLineRasterizer r;
    r.setTarget(&img, img.rect());
    r.setPen(QColor(0, 0, 0).rgba64(), 1.0, true);
    std::vector<QPointF> zigzag;
    for (int i = 0; i < 100; ++i)
        zigzag.emplace_back(40.01 + i * 0.001, i % 2 ? 20.0 : 60.0);
    r.drawPolyline(zigzag.data(), zigzag.size());
    EXPECT_EQ(img, before);
    r.flush();
    QImage const once = img.copy();
    EXPECT_NE(once, before);
    r.flush();
    EXPECT_EQ(img, once);
}

// A dense series as a chart hands it over: pieces of two or three segments, each a path of
// its own (capped at both ends), joined end to end, hundreds per pixel column, across a few
// dozen columns. Wherever a clip cuts it (through the rows, through the columns of a run),
// the pixels inside the clip are the ones drawn without that clip, bit for bit, and none
// outside it changes; and the whole stays close to Qt.
TEST_F(HostThinLineRasterizer, ADenseSeriesKeepsItsPixelsWhereverTheClipCuts) {
    std::mt19937 random(17);
    std::uniform_real_distribution<double> noise(-12.0, 12.0);
    Scene scene{QColor(31, 119, 180), 1.0, Qt::SquareCap, QRect(0, 0, 120, 90), {}};
    std::vector<QPointF> series;
    for (int i = 0; i < 24000; ++i)
        series.emplace_back(30.0 + i * 0.0025, 45 + 25 * std::sin(i * 0.0004) + noise(random));
    for (std::size_t i = 0; i + 1 < series.size(); i += 2)
        scene.strokes.push_back({std::vector<QPointF>(
            series.begin() + long(i), series.begin() + long(std::min(i + 3, series.size())))});
    QImage const unclipped = byRasterizer(scene);
    EXPECT_LE(maxChannelDifference(byQt(scene), unclipped), 24);

    QRect const clips[] = {
        QRect(0, 0, 120, 45),  // through the rows
        QRect(0, 38, 120, 20), // a band of rows
        QRect(61, 0, 59, 90),  // through the columns of a run
        QRect(44, 30, 31, 33), // all four sides
        QRect(0, 0, 30, 90),   // beside the series
    };
    QImage const background = blank();
    for (QRect const& clip : clips) {
        scene.clip = clip;
        QImage const clipped = byRasterizer(scene);
        int wrong = 0;
        for (int y = 0; y < clipped.height(); ++y)
            for (int x = 0; x < clipped.width(); ++x) {
                QRgb const expected =
                    clip.contains(x, y) ? unclipped.pixel(x, y) : background.pixel(x, y);
                wrong += clipped.pixel(x, y) != expected;
            }
        EXPECT_EQ(wrong, 0) << "clip " << clip.x() << "," << clip.y() << " " << clip.width() << "x"
                            << clip.height();
    }
}

// Rasterisers sharing the columns, each given every call, draw together exactly what one
// draws alone: whatever the stripes' width and number, for ordinary strokes, strokes off
// the image or not finite, dense runs whose column a stripe edge cuts, and a dense series
// that goes back and forth across the stripes.
TEST_F(HostThinLineRasterizer, SharesOfTheColumnsDrawTogetherWhatOneDraws) {
    std::mt19937 random(23);
    std::uniform_real_distribution<double> coordinate(-15.0, 135.0), noise(-10.0, 10.0);
    Scene scene{QColor(31, 119, 180), 1.0, Qt::SquareCap, QRect(3, 2, 110, 84), {}};
    for (int s = 0; s < 60; ++s) {
        Stroke stroke;
        for (int i = 0; i < 2 + s % 4; ++i)
            stroke.points.emplace_back(coordinate(random), coordinate(random) * 0.7);
        scene.strokes.push_back(stroke);
    }
    double const inf = std::numeric_limits<double>::infinity();
    scene.strokes.push_back({{QPointF(10, 10), QPointF(inf, 50), QPointF(20, 80)}});
    scene.strokes.push_back({{QPointF(std::nan(""), 10), QPointF(50, 50)}});
    scene.strokes.push_back({{QPointF(-1e300, 40), QPointF(1e300, 41)}});
    Stroke dense; // two pixel columns on each side of x = 32
    for (int i = 0; i < 4000; ++i)
        dense.points.emplace_back(30.0 + i * 0.001, 45 + noise(random) * 3);
    scene.strokes.push_back(dense);
    std::vector<QPointF> series; // back and forth, pieces of two or three segments
    for (int i = 0; i < 20000; ++i)
        series.emplace_back(60 + 40 * std::sin(i * 0.001) + noise(random) * 0.01,
                            45 + 25 * std::sin(i * 0.0037) + noise(random));
    for (std::size_t i = 0; i + 1 < series.size(); i += 2)
        scene.strokes.push_back({std::vector<QPointF>(
            series.begin() + long(i), series.begin() + long(std::min(i + 3, series.size())))});

    QImage const alone = byRasterizer(scene);
    struct Share {
        int count, stripeWidth;
    };
    for (Share const share : {Share{2, 1}, Share{2, 8}, Share{3, 2}, Share{2, 32}, Share{4, 4}}) {
        QImage together = blank();
        for (int index = 0; index < share.count; ++index) {
            ThinLineRasterizer r;
            r.setTarget(&together, scene.clip);
            r.setPen(scene.color.rgba64(), scene.width, true);
            r.setColumnShare(index, share.count, share.stripeWidth);
            for (Stroke const& s : scene.strokes)
                r.drawPolyline(s.points.data(), s.points.size());
            r.flush();
        }
        EXPECT_EQ(together, alone) << share.count << " shares of stripes " << share.stripeWidth;
    }
}
