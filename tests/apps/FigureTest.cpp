// Figures: a grid of charts on one page, each exactly the chart it would be alone.
#include "apps/chart/ChartBuilder.h"
#include "apps/chart/FigureBuilder.h"
#include "apps/chart/PluginLoader.h"
#include "apps/data/InputError.h"
#include "apps/description/DescriptionParser.h"
#include "apps/rendering/Renderer.h"
#include "hostkit/GuiApplication.h"

#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

using namespace chartplug;

// The function-local static loads the plug-in on the first call and keeps it, so the page and the
// lone charts it is compared with are drawn through the same instance.
PluginLoader const& plugin() {
    static PluginLoader const loaded(PluginLoader::locate(""));
    return loaded;
}

FigureDescription figure(std::string const& text) {
    return DescriptionParser::parseFigureText(text, "f.json", "");
}

std::string const LineChart = R"({"title": "Line", "legend": {"position": "right"},
    "axes": [{"edge": "bottom", "title": "x"}, {"edge": "left"}],
    "series": [{"kind": "line", "name": "a", "data": [[0, 1], [1, 3], [2, 2]]}]})";
std::string const BarChart = R"({"title": "Bars", "locale": "de_DE", "palette": ["red"],
    "axes": [{"edge": "bottom"}, {"edge": "left", "range": [0, 2.5]}],
    "series": [{"kind": "bar", "data": [1.5, 2, 0.5]}]})";

// The size is set after parsing, not written in the text, because the same text also goes into a
// figure, where a chart that brings its own size is refused.
QImage alone(std::string const& chart, int width, int height) {
    ChartDescription d = DescriptionParser::parseText(chart, "c.json", "");
    d.width = width;
    d.height = height;
    return Renderer::renderImage(*ChartBuilder::build(d, plugin()));
}

// QImage compares as unequal when the formats differ, so both sides of a comparison go through
// this conversion first.
QImage rgb(QImage const& image) {
    return image.convertToFormat(QImage::Format_RGB32);
}

// The result is the largest gap in one colour channel of one pixel, 0 to 255. Images of different
// sizes give 256, more than two channels can differ by, so a mismatch cannot pass a tolerance
// meant for colours.
int largestDifference(QImage const& a, QImage const& b) {
    if (a.size() != b.size())
        return 256;
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)),
                                std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
    return largest;
}

TEST(Figure, EachCellIsTheChartItWouldBeAlone) {
    ensureGuiApplication();
    // Three columns over 700 pixels: cells of 233, 233 and 234, the third left empty.
    FigureDescription f = figure(R"({"size": [700, 260], "columns": 3, "charts": [)" + LineChart +
                                 "," + BarChart + "]}");
    ASSERT_EQ(f.rows, 1);
    QImage page = rgb(Renderer::renderImage(*FigureBuilder::build(f, plugin())));
    ASSERT_EQ(page.size(), QSize(700, 260));
    EXPECT_EQ(page.copy(0, 0, 233, 260), rgb(alone(LineChart, 233, 260)));
    // Away from the origin, text antialiasing may move by a few levels.
    EXPECT_LE(largestDifference(page.copy(233, 0, 233, 260), rgb(alone(BarChart, 233, 260))), 12);
    // The third cell starts at 2 * 233 = 466 and takes the odd pixel: 700 - 466 = 234. No chart
    // fills it, so it has to stay plain white.
    QImage empty(234, 260, QImage::Format_RGB32);
    empty.fill(Qt::white);
    EXPECT_EQ(page.copy(466, 0, 234, 260), empty);
}

TEST(Figure, CellsSplitThePageOnWholePixels) {
    FigureDescription f = figure(R"({"size": [100, 50], "rows": 2, "columns": 3,
        "charts": [{"series": []}]})");
    int widths[3] = {};
    for (int c = 0; c < 3; ++c) {
        Rect r = FigureBuilder::cell(f, 1, c);
        // Cutting to int exposes fractional cells: three widths of 33.33 would each become 33 and
        // add up to 99, not 100.
        widths[c] = int(r.width());
        EXPECT_EQ(r.top(), 25);
        EXPECT_EQ(r.height(), 25);
    }
    EXPECT_EQ(widths[0] + widths[1] + widths[2], 100);
    // The sum alone could hide a gap, so the last cell must also end exactly at the page edge. Its
    // left edge comes from row 0 and its width from row 1, as columns line up across rows.
    EXPECT_EQ(FigureBuilder::cell(f, 0, 2).left() + widths[2], 100);
}

TEST(Figure, GridDefaultsAndPlainCharts) {
    FigureDescription four = figure(R"({"rows": 2, "charts": [{"series": []}, {"series": []},
        {"series": []}]})");
    // Three charts in 2 rows need 3 / 2 rounded up, 2 columns, and one cell stays free; the page
    // is then two default charts wide and high.
    EXPECT_EQ(four.columns, 2);
    EXPECT_EQ(four.width, 2 * ChartDescription::DefaultWidth);
    EXPECT_EQ(four.height, 2 * ChartDescription::DefaultHeight);
    // Text without a charts field still parses as a figure: one chart with isGrid off, whose size
    // is the size of the page.
    FigureDescription plain = figure(R"({"size": [300, 200], "series": []})");
    EXPECT_FALSE(plain.isGrid);
    EXPECT_EQ(plain.charts.size(), 1u);
    EXPECT_EQ(plain.width, 300);
}

TEST(Figure, FaultsNameTheirPlace) {
    struct Case {
        std::string text;
        // Looked for as a part of the error text, so a case may give just the place, as the one
        // with the kind "lines" does.
        std::string message;
    };
    Case const cases[] = {
        {R"({"charts": []})", "f.json: charts: a figure needs at least one chart"},
        {R"({"rows": 1, "columns": 2, "charts": [{"series": []}, {"series": []},
             {"series": []}]})",
         "f.json: charts: 3 charts do not fit in 1 rows of 2 columns"},
        {R"({"rows": 0, "charts": [{"series": []}]})",
         "f.json: rows: expected a whole number in 1..20, found 0"},
        {R"({"charts": [{"series": []}, {"size": [10, 10], "series": []}]})",
         "f.json: charts[1].size: a chart of a figure takes the size of its cell"},
        {R"({"charts": [{"series": [{"kind": "lines", "data": [1]}]}]})",
         "f.json: charts[0].series[0].kind"},
        {R"({"charts": [{"series": []}], "series": []})", "f.json: unknown field 'series'"},
    };
    for (Case const& c : cases) {
        try {
            figure(c.text);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (InputError const& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // A tool that shows one chart says what the file is.
    EXPECT_THROW(DescriptionParser::parseText(R"({"charts": [{"series": []}]})", "f.json", ""),
                 InputError);
}

} // namespace
