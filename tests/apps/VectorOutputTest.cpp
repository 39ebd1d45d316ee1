// Vector output that other viewers draw alike: SVG through rsvg-convert and PDF through
// pdftoppm give the PNG of the same chart, and a huge series gives a small file.
#include "RenderProcess.h"

#include "apps/chart/ChartBuilder.h"
#include "apps/chart/Figure.h"
#include "apps/chart/FigureBuilder.h"
#include "apps/chart/ModelBuilder.h"
#include "apps/chart/PluginLoader.h"
#include "apps/chart/RangeCalculator.h"
#include "apps/description/DescriptionParser.h"
#include "apps/rendering/Renderer.h"
#include "golden/ImageComparison.h"
#include "hostkit/GuiApplication.h"
#include "interfaces/IGraphAdapter.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using chartplug::test::compareImages;
using chartplug::test::ImageComparison;
using chartplug::test::Scratch;

// Text is set by other rasterisers with other hinting, and their antialiasing differs at
// every edge; poppler draws one-pixel lines a little heavier than Qt's hairlines (dense
// contour lines differ most: 3.9 %). Measured: SVG 0.25-1.1 %, PDF 0.7-3.9 %. Strokes
// under a data-space transform relying on non-scaling-stroke, which rsvg-convert ignores,
// drew the bar outlines of bars-degrees 20 pixels wide: 5.1 % of its pixels.
double const AllowedSvgShare = 0.02;
double const AllowedPdfShare = 0.05;
// The one-pixel gaps between contact-point cells fall a pixel over in poppler wherever a
// cell's edge lies near a pixel's middle: 5.1 % of contact-points-elevation.
double const AllowedCellGridPdfShare = 0.06;
// A colour with this much between its strongest and weakest channel is a series' (or a
// legend swatch's, or coloured text's): axes, grid and text in the gallery are grey.
int const SeriesChroma = 80;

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

std::string sizeText(QImage const& image) {
    return std::to_string(image.width()) + "x" + std::to_string(image.height());
}

bool isSeriesColour(QRgb c) {
    int const high = std::max({qRed(c), qGreen(c), qBlue(c)});
    int const low = std::min({qRed(c), qGreen(c), qBlue(c)});
    return high - low >= SeriesChroma;
}

// Pixels outside every plot area that show a series colour where the PNG shows none
// within two pixels: what a missing clip draws over axes, legend and margins.
int seriesColourOutsideThePlots(QImage const& drawn, QImage const& png,
                                std::vector<QRect> const& plots) {
    int stray = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
            QPoint const p(x, y);
            if (!isSeriesColour(drawn.pixel(p)) ||
                std::any_of(plots.begin(), plots.end(),
                            [&p](QRect const& r) { return r.adjusted(-1, -1, 1, 1).contains(p); }))
                continue;
            bool inPng = false;
            for (int dy = -2; dy <= 2 && !inPng; ++dy)
                for (int dx = -2; dx <= 2 && !inPng; ++dx)
                    inPng = png.valid(x + dx, y + dy) && isSeriesColour(png.pixel(x + dx, y + dy));
            stray += inPng ? 0 : 1;
        }
    return stray;
}

enum class View { Home, Zoomed, Panned };

struct OutputCase {
    std::string chart; // a gallery description, without .json
    View view;
};

std::vector<OutputCase> galleryCases() {
    std::vector<OutputCase> cases;
    QDir examples(QStringLiteral(CHARTPLUG_EXAMPLES_DIR));
    for (QString const& file :
         examples.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name))
        for (View v : {View::Home, View::Zoomed, View::Panned})
            cases.push_back({QFileInfo(file).completeBaseName().toStdString(), v});
    return cases;
}

std::string caseName(OutputCase const& c) {
    std::string name = c.chart;
    std::replace(name.begin(), name.end(), '-', '_');
    char const* const views[] = {"", "_zoomed", "_panned"};
    return name + views[int(c.view)];
}

std::string testName(::testing::TestParamInfo<OutputCase> const& info) {
    return caseName(info.param);
}

// Zoomed: three times about the middle of the ranges; panned: by a third of the cell to
// the left and a fifth up. Either with a crosshair through the middle.
void setView(chartplug::FigureDescription& figure, View view) {
    if (view == View::Home)
        return;
    for (std::size_t i = 0; i < figure.charts.size(); ++i) {
        chartplug::ChartDescription& d = figure.charts[i];
        chartplug::ChartRanges r =
            chartplug::RangeCalculator::compute(d, chartplug::ModelBuilder::build(d));
        std::pair<double, double> const middle((r.xMin + r.xMax) / 2, (r.yMin + r.yMax) / 2);
        ::Rect const cell = chartplug::FigureBuilder::cell(figure, int(i) / figure.columns,
                                                           int(i) % figure.columns);
        chartplug::ViewDescription& v = d.view;
        v.zoomAtFactor.reset();
        v.pan.reset();
        if (view == View::Zoomed) {
            v.zoomLimited = false;
            v.zoomAtFactor = std::make_pair(3.0, 3.0);
            v.zoomAtPoint = middle;
        } else {
            v.pan = std::make_pair(cell.width() / 3, -cell.height() / 5);
        }
        if (!v.crosshair)
            v.crosshair = middle;
    }
}

// gtest would print the bytes of the case.
void PrintTo(OutputCase const& c, std::ostream* out) {
    *out << caseName(c);
}

class GalleryOutput : public ::testing::TestWithParam<OutputCase> {};

// Every gallery chart at home, zoomed in and panned, as SVG through rsvg-convert and PDF
// through pdftoppm, each at the size the file gives: the PNG's picture.
TEST_P(GalleryOutput, OtherViewersDrawThePngsPicture) {
    if (!haveTool("rsvg-convert") || !haveTool("pdftoppm"))
        GTEST_SKIP() << "needs rsvg-convert (librsvg2-bin) and pdftoppm (poppler-utils): "
                        "scripts/setup.sh installs them";
    chartplug::ensureGuiApplication();
    std::string const name = caseName(GetParam());
    chartplug::FigureDescription description = chartplug::DescriptionParser::parseFigureFile(
        CHARTPLUG_EXAMPLES_DIR "/" + GetParam().chart + ".json");
    setView(description, GetParam().view);
    chartplug::PluginLoader plugin(chartplug::PluginLoader::locate(""));
    std::unique_ptr<chartplug::Figure> figure =
        chartplug::FigureBuilder::build(std::move(description), plugin);
    std::vector<QRect> plots;
    for (auto const& chart : figure->charts()) {
        ::Rect const r = chart->graph().plotRegion().boundingRect();
        plots.push_back(QRectF(r.left(), r.top(), r.width(), r.height()).toAlignedRect());
    }
    Scratch scratch;
    for (char const* out : {"c.png", "c.svg", "c.pdf"})
        chartplug::Renderer::renderToFile(*figure, scratch.path(out).toStdString());
    QImage png = opaque(QImage(scratch.path("c.png")));
    ASSERT_TRUE(run("rsvg-convert", {"-b", "white", "c.svg", "-o", "svg.png"}, scratch.path("")))
        << name;
    ASSERT_TRUE(
        run("pdftoppm", {"-png", "-r", "96", "-singlefile", "c.pdf", "pdf"}, scratch.path("")))
        << name;
    QFile svg(scratch.path("c.svg"));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    EXPECT_FALSE(svg.readAll().contains("non-scaling-stroke")) << name;
    for (char const* raster : {"svg.png", "pdf.png"}) {
        double const allowed = raster[0] == 's' ? AllowedSvgShare
                               : GetParam().chart == "contact-points-elevation"
                                   ? AllowedCellGridPdfShare
                                   : AllowedPdfShare;
        QImage drawn = opaque(QImage(scratch.path(raster)));
        ASSERT_EQ(sizeText(drawn), sizeText(png)) << name << " " << raster;
        EXPECT_EQ(seriesColourOutsideThePlots(drawn, png, plots), 0) << name << " " << raster;
        ImageComparison c = compareImages(drawn, png);
        EXPECT_LE(c.changedShare(), allowed) << name << " " << raster << ": " << c.changed << " of "
                                             << c.total << " pixels differ from the PNG";
    }
}

INSTANTIATE_TEST_SUITE_P(Gallery, GalleryOutput, ::testing::ValuesIn(galleryCases()), testName);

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
