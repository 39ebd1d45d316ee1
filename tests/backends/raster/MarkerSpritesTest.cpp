// Tests of stamped markers: Qt's pixels at sprite phases, close in between, clipped alike.
#include "backends/raster/MarkerSprites.h"
#include "common/ImageDifference.h"
#include "hostkit/GuiApplication.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>

using chartplug::MarkerSprites;

namespace {

struct Marker {
    MarkerSprites::Shape shape;
    double left, top;
};

MarkerSprites::Style styleOf(MarkerSprites::Shape shape, QColor pen, QBrush brush, double size) {
    MarkerSprites::Style style;
    style.shape = shape;
    style.width = style.height = size;
    QPen q(pen, 1.0);
    q.setCosmetic(true);
    style.pen = q;
    style.brush = brush;
    style.antialiased = true;
    return style;
}

QImage blank() {
    QImage img(100, 80, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

QImage drawn(MarkerSprites::Style const& style, std::vector<QPointF> const& corners, QRect clip) {
    QImage img = blank();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, style.antialiased);
    p.setClipRect(clip);
    p.setPen(style.pen);
    p.setBrush(style.brush);
    for (QPointF const& c : corners) {
        QRectF const r(c.x(), c.y(), style.width, style.height);
        if (style.shape == MarkerSprites::Ellipse)
            p.drawEllipse(r);
        else
            p.drawRect(r);
    }
    return img;
}

QImage stamped(MarkerSprites::Style const& style, std::vector<QPointF> const& corners, QRect clip) {
    QImage img = blank();
    MarkerSprites sprites;
    for (QPointF const& c : corners)
        sprites.stamp(img, clip, style, c.x(), c.y());
    return img;
}

using chartplug::testsupport::maxChannelDifference;

class HostMarkerSprites : public ::testing::Test {
protected:
    void SetUp() override { chartplug::ensureGuiApplication(); }
};

} // namespace

// On a sprite's phase (corners in steps of 1/16 pixel) a stamp is the drawn marker, overlaps,
// fills and the clip's edge included, up to the 8-bit rounding of blending a marker once
// instead of pass by pass (fill, then outline).
TEST_F(HostMarkerSprites, OnAPhaseStampsAreQtsPixels) {
    MarkerSprites::Style const styles[] = {
        styleOf(MarkerSprites::Ellipse, QColor(31, 119, 180), Qt::NoBrush, 6),
        styleOf(MarkerSprites::Ellipse, QColor(255, 255, 0), QColor(255, 255, 0), 6),
        styleOf(MarkerSprites::Rectangle, QColor(0, 0, 0, 140), Qt::NoBrush, 4),
        styleOf(MarkerSprites::Rectangle, QColor(200, 0, 0), QColor(200, 0, 0), 5.5),
    };
    std::vector<QPointF> corners;
    for (int i = 0; i < 60; ++i)
        corners.emplace_back(-4 + (i * 37 % 1600) / 16.0, -3 + (i * 53 % 1280) / 16.0);
    QRect const clip(8, 6, 70, 60);
    for (auto const& style : styles)
        EXPECT_LE(maxChannelDifference(drawn(style, corners, clip), stamped(style, corners, clip)),
                  2)
            << "shape " << style.shape;
}

// Between phases the position rounds to the nearest sixteenth of a pixel: antialiasing moves.
TEST_F(HostMarkerSprites, BetweenPhasesStampsStayClose) {
    std::mt19937 random(3);
    std::uniform_real_distribution<double> at(-5.0, 95.0);
    std::vector<QPointF> corners;
    for (int i = 0; i < 200; ++i)
        corners.emplace_back(at(random), at(random) * 0.8);
    auto const style = styleOf(MarkerSprites::Ellipse, QColor(31, 119, 180), Qt::NoBrush, 6);
    EXPECT_LE(maxChannelDifference(drawn(style, corners, QRect(0, 0, 100, 80)),
                                   stamped(style, corners, QRect(0, 0, 100, 80))),
              40);
}

TEST_F(HostMarkerSprites, OnlySmallPlainMarkersNearTheDeviceAreStamped) {
    auto const ok = styleOf(MarkerSprites::Ellipse, Qt::black, Qt::NoBrush, 6);
    EXPECT_TRUE(MarkerSprites::accepts(ok));
    auto big = ok;
    big.width = big.height = 200;
    EXPECT_FALSE(MarkerSprites::accepts(big));
    auto empty = ok;
    empty.width = 0;
    EXPECT_FALSE(MarkerSprites::accepts(empty));
    auto dashed = ok;
    dashed.pen.setStyle(Qt::DashLine);
    EXPECT_FALSE(MarkerSprites::accepts(dashed));
    auto gradient = ok;
    gradient.brush = QBrush(Qt::black, Qt::Dense4Pattern);
    EXPECT_FALSE(MarkerSprites::accepts(gradient));
    EXPECT_TRUE(MarkerSprites::placeable(-20.5, 1e6));
    EXPECT_FALSE(MarkerSprites::placeable(std::nan(""), 10));
    EXPECT_FALSE(MarkerSprites::placeable(10, 1e12));
    EXPECT_FALSE(MarkerSprites::supports(QImage(4, 4, QImage::Format_ARGB32)));
    EXPECT_TRUE(MarkerSprites::supports(QImage(4, 4, QImage::Format_ARGB32_Premultiplied)));
}

namespace {

// A background of every colour, and a patch already the marker colour (as where markers
// pile up), in the given format.
QImage noise(int width, QImage::Format format, QRgb patch) {
    QImage img(width, 40, format);
    std::mt19937 random(width);
    for (int y = 0; y < img.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            QRgb const c = random() | 0xff000000u;
            int const alpha = format == QImage::Format_RGB32 ? 255 : int(random() % 256);
            row[x] = x < 20 ? patch : qPremultiply(qRgba(qRed(c), qGreen(c), qBlue(c), alpha));
        }
    }
    return img;
}

} // namespace

// A marker wholly inside the clip is blended four pixels at a time, one the clip touches
// pixel run by pixel run. The last column of a sprite is never inked, so a clip that only
// cuts it off changes nothing: both ways give the same bits, at every phase, for sprites
// of every width (rows whose inked extent is not a multiple of four), in images of two
// strides stamped from one set of sprites.
TEST_F(HostMarkerSprites, StampedWholeOrClippedGiveTheSameBits) {
    QColor const blue(31, 119, 180);
    MarkerSprites::Style const styles[] = {
        styleOf(MarkerSprites::Ellipse, blue, Qt::NoBrush, 6),
        styleOf(MarkerSprites::Ellipse, blue, Qt::NoBrush, 1.5),
        styleOf(MarkerSprites::Ellipse, QColor(255, 255, 0), QColor(255, 255, 0), 11),
        styleOf(MarkerSprites::Ellipse, QColor(10, 200, 90), QColor(250, 0, 0, 100), 7.25),
        styleOf(MarkerSprites::Rectangle, QColor(0, 0, 0, 140), Qt::NoBrush, 4),
        styleOf(MarkerSprites::Rectangle, QColor(200, 0, 0), QColor(200, 0, 0), 9),
    };
    QImage::Format const formats[] = {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied};
    for (QImage::Format const format : formats) {
        for (auto const& style : styles) {
            MarkerSprites sprites;
            MarkerSprites::Set& set = sprites.prepare(style);
            for (int width : {97, 64}) {
                QImage whole = noise(width, format, style.pen.color().rgba());
                QImage clipped = whole.copy();
                for (int phase = 0; phase < MarkerSprites::kPhases; phase += 3) {
                    double const left = 6 + 2 * phase + phase / 16.0;
                    double const top = 5 + (phase * 7 % 16) / 16.0;
                    // The sprite's box: its corner whole pixels left of and above the marker.
                    int const x0 = int(std::floor(left + 1.0 / 32)) - set.margin;
                    int const y0 = int(std::floor(top + 1.0 / 32)) - set.margin;
                    sprites.stamp(set, whole, whole.rect(), left, top);
                    sprites.stamp(set, clipped, QRect(x0, y0, set.size - 1, set.size), left, top);
                }
                ASSERT_EQ(whole, clipped) << "size " << style.width << ", shape " << style.shape
                                          << ", width " << width << ", format " << format;
            }
        }
    }
}
