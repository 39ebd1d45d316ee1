// Tests that the PNG encoder writes files that decode to the image given.
#include "hostkit/PngEncoder.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>

namespace {

struct Case {
    int width;
    int height;
    QImage::Format format;
    bool translucent; // some pixel is not opaque: the file keeps an alpha channel
};

// Flat areas, a gradient and noise: runs for the run-length matcher, changes for the
// Up filter; with alpha, translucent pixels among opaque ones.
QImage makeImage(Case const& c) {
    QImage image(c.width, c.height, c.format);
    std::uint32_t state = 12345;
    for (int y = 0; y < c.height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < c.width; ++x) {
            state = state * 1664525u + 1013904223u;
            if (x < c.width / 3)
                row[x] = qRgba(255, 255, 255, 255);
            else if (x < 2 * c.width / 3)
                row[x] =
                    qRgba(x % 256, y % 256, (x + y) % 256, c.translucent ? (x * 7) % 256 : 255);
            else
                row[x] = state | (c.translucent ? 0u : 0xff000000u);
        }
    }
    return image;
}

void PrintTo(Case const& c, std::ostream* out) {
    *out << c.width << "x" << c.height << " format " << int(c.format);
}

class PngEncoderTest : public testing::TestWithParam<Case> {};

TEST_P(PngEncoderTest, DecodesToTheSamePixels) {
    Case const c = GetParam();
    QImage const image = makeImage(c);
    // One file per case and process: the cases may run side by side.
    std::string const path = QDir::tempPath().toStdString() + "/chartplug-png-encoder-" +
                             std::to_string(getpid()) + "-" + std::to_string(c.width) + "x" +
                             std::to_string(c.height) + ".png";
    ASSERT_TRUE(chartplug::PngEncoder::write(image, path));
    QImageReader reader(QString::fromStdString(path));
    QImage const read = reader.read();
    std::remove(path.c_str());
    ASSERT_FALSE(read.isNull()) << reader.errorString().toStdString();
    ASSERT_EQ(read.size(), image.size());
    EXPECT_EQ(read.hasAlphaChannel(), c.translucent);
    QImage::Format const common = QImage::Format_ARGB32;
    EXPECT_TRUE(read.convertToFormat(common) == image.convertToFormat(common));
}

// Opaque images of every 32-bit format are written as RGB, translucent ones as RGBA.
INSTANTIATE_TEST_SUITE_P(Sizes, PngEncoderTest,
                         testing::Values(Case{1, 1, QImage::Format_RGB32, false},
                                         Case{7, 100, QImage::Format_RGB32, false},
                                         Case{1600, 1000, QImage::Format_RGB32, false},
                                         Case{160, 100, QImage::Format_ARGB32_Premultiplied, false},
                                         Case{333, 517, QImage::Format_ARGB32, true},
                                         Case{64, 1031, QImage::Format_ARGB32, true}),
                         [](testing::TestParamInfo<Case> const& info) {
                             Case const& c = info.param;
                             return std::to_string(c.width) + "x" + std::to_string(c.height) +
                                    (c.translucent ? "Translucent" : "Opaque") + "Format" +
                                    std::to_string(int(c.format));
                         });

TEST(PngEncoder, AnUnwritablePathOrANullImageFails) {
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    std::string const path = "no-such-folder/chart.png";
    EXPECT_FALSE(chartplug::PngEncoder::write(image, path));
    std::string const empty = QDir::tempPath().toStdString() + "/chartplug-png-encoder-null-" +
                              std::to_string(getpid()) + ".png";
    EXPECT_FALSE(chartplug::PngEncoder::write(QImage(), empty));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(empty))); // no partial file
}

} // namespace
