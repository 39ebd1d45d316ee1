// Vector output that other viewers draw alike: SVG through rsvg-convert and PDF through
// pdftoppm give the PNG of the same chart, and a huge series gives a small file.
#include "RenderProcess.h"

#include "apps/chart/ChartBuilder.h"
#include "apps/chart/PluginLoader.h"
#include "apps/rendering/Renderer.h"
#include "golden/ImageComparison.h"
#include "hostkit/GuiApplication.h"

#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using chartplug::test::compareImages;
using chartplug::test::ImageComparison;
using chartplug::test::runRender;
using chartplug::test::Scratch;

// Text is set by other rasterisers with other hinting, and their antialiasing differs at
// every edge; poppler draws one-pixel lines a little heavier than Qt's hairlines (dense
// contour lines differ most: 3.9 %). Measured: SVG 0.25-1.1 %, PDF 0.7-3.9 %. Strokes
// under a data-space transform relying on non-scaling-stroke, which rsvg-convert ignores,
// drew the bar outlines of bars-degrees 20 pixels wide: 5.1 % of its pixels.
double const AllowedSvgShare = 0.02;
double const AllowedPdfShare = 0.05;

bool haveTool(char const* name) {
    return !QStandardPaths::findExecutable(QString::fromLatin1(name)).isEmpty();
}

bool run(QString const& program, QStringList const& args, QString const& dir) {
    QProcess p;
    p.setWorkingDirectory(dir);
    p.start(program, args);
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

QImage opaque(QImage const& image) {
    return image.convertToFormat(QImage::Format_RGB32).convertToFormat(QImage::Format_ARGB32);
}

TEST(VectorOutput, SvgAndPdfDrawnByOtherViewersMatchThePng) {
    if (!haveTool("rsvg-convert") || !haveTool("pdftoppm"))
        GTEST_SKIP() << "needs rsvg-convert (librsvg2-bin) and pdftoppm (poppler-utils): "
                        "scripts/setup.sh installs them";
    char const* const charts[] = {"line-stocks", "bars-degrees",       "styles",
                                  "legend-left", "contours-elevation", "figure-four-charts"};
    for (char const* name : charts) {
        Scratch scratch;
        QString input = QStringLiteral(CHARTPLUG_EXAMPLES_DIR "/") + QLatin1String(name) +
                        QStringLiteral(".json");
        for (char const* out : {"c.png", "c.svg", "c.pdf"}) {
            auto r = runRender({input, "-o", out}, scratch.path(""));
            ASSERT_EQ(r.exitCode, 0) << name << " " << out << ": " << r.err;
        }
        QImage png = opaque(QImage(scratch.path("c.png")));
        QString const w = QString::number(png.width()), h = QString::number(png.height());
        ASSERT_TRUE(run("rsvg-convert", {"-b", "white", "-w", w, "-h", h, "c.svg", "-o", "svg.png"},
                        scratch.path("")))
            << name;
        ASSERT_TRUE(
            run("pdftoppm", {"-png", "-r", "96", "-singlefile", "c.pdf", "pdf"}, scratch.path("")))
            << name;
        QFile svg(scratch.path("c.svg"));
        ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
        EXPECT_FALSE(svg.readAll().contains("non-scaling-stroke")) << name;
        for (char const* raster : {"svg.png", "pdf.png"}) {
            double const allowed = raster[0] == 's' ? AllowedSvgShare : AllowedPdfShare;
            QImage drawn = opaque(QImage(scratch.path(raster)));
            ImageComparison c = compareImages(drawn, png);
            ASSERT_TRUE(c.sameSize)
                << name << " " << raster << ": " << drawn.width() << "x" << drawn.height();
            EXPECT_LE(c.changedShare(), allowed)
                << name << " " << raster << ": " << c.changed << " of " << c.total
                << " pixels differ from the PNG";
        }
    }
}

// 10^6 points of a random walk: the vector backend merges what falls within one pixel.
TEST(VectorOutput, AHugeLineGivesSmallFiles) {
    chartplug::ensureGuiApplication();
    chartplug::ChartDescription d;
    d.axes.push_back({});
    chartplug::SeriesDescription s;
    s.kind = chartplug::SeriesKindCode::Line;
    std::uint32_t state = 12345;
    double y = 0;
    s.rows.resize(1000000);
    for (std::size_t i = 0; i < s.rows.size(); ++i) {
        state = state * 1664525u + 1013904223u;
        y += double(state >> 8) / double(1u << 24) - 0.5;
        s.rows[i].x = double(i);
        s.rows[i].y = y;
    }
    d.series.push_back(std::move(s));
    chartplug::PluginLoader plugin(chartplug::PluginLoader::locate(""));
    std::unique_ptr<chartplug::Chart> chart = chartplug::ChartBuilder::build(d, plugin);
    Scratch scratch;
    struct Case {
        char const* file;
        qint64 limit;
    };
    for (Case c : {Case{"walk.svg", 2'000'000}, Case{"walk.pdf", 1'000'000}}) {
        chartplug::Renderer::renderToFile(*chart, scratch.path(c.file).toStdString());
        qint64 size = QFileInfo(scratch.path(c.file)).size();
        EXPECT_GT(size, 0) << c.file;
        EXPECT_LE(size, c.limit) << c.file;
    }
}

} // namespace
