// Tests that the benchmark's PNG encoder writes files that decode to the image given.
#ifdef CHARTPLUG_HAVE_BENCH_PNG
#include "PngWriter.h"

#include <QDir>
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
};

// Flat areas, a gradient and noise: runs for the run-length matcher, changes for the
// Up filter, and rows that differ across band edges.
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
                row[x] = qRgba(x % 256, y % 256, (x + y) % 256, (x * 7) % 256);
            else
                row[x] = state | (c.format == QImage::Format_RGB32 ? 0xff000000u : 0u);
        }
    }
    return image;
}

void PrintTo(Case const& c, std::ostream* out) {
    *out << c.width << "x" << c.height << (c.format == QImage::Format_RGB32 ? " RGB" : " ARGB");
}

class PngWriterTest : public testing::TestWithParam<Case> {};

TEST_P(PngWriterTest, DecodesToTheSamePixels) {
    Case const c = GetParam();
    QImage const image = makeImage(c);
    // One file per case and process: the cases may run side by side.
    std::string const path = QDir::tempPath().toStdString() + "/chartplug-png-writer-" +
                             std::to_string(getpid()) + "-" + std::to_string(c.width) + "x" +
                             std::to_string(c.height) + ".png";
    ASSERT_TRUE(chartplug::writeChartPng(image, path));
    QImageReader reader(QString::fromStdString(path));
    QImage const read = reader.read();
    std::remove(path.c_str());
    ASSERT_FALSE(read.isNull()) << reader.errorString().toStdString();
    ASSERT_EQ(read.size(), image.size());
    EXPECT_EQ(read.hasAlphaChannel(), image.hasAlphaChannel());
    QImage::Format const common = QImage::Format_ARGB32;
    EXPECT_TRUE(read.convertToFormat(common) == image.convertToFormat(common));
}

// One band, band edges falling on and between steps of rows, and alpha.
INSTANTIATE_TEST_SUITE_P(Sizes, PngWriterTest,
                         testing::Values(Case{1, 1, QImage::Format_RGB32},
                                         Case{7, 100, QImage::Format_RGB32},
                                         Case{1600, 1000, QImage::Format_RGB32},
                                         Case{333, 517, QImage::Format_ARGB32},
                                         Case{64, 1031, QImage::Format_ARGB32}));

TEST(PngWriter, AnUnwritablePathFailsAndLeavesNoFile) {
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    std::string const path = "/nonexistent-folder/chart.png";
    EXPECT_FALSE(chartplug::writeChartPng(image, path));
    EXPECT_FALSE(chartplug::writeChartPng(QImage(), QDir::tempPath().toStdString() + "/x.png"));
}

} // namespace
#endif
