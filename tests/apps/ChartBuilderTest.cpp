// ChartBuilder through the real plug-in: what a description makes the graph hold.
#include "apps/chart/ChartBuilder.h"
#include "apps/chart/PluginLoader.h"
#include "apps/description/CsvQuickPlot.h"
#include "apps/description/DescriptionParser.h"
#include "apps/rendering/Renderer.h"
#include "backends/recording/RecordingPainter.h"
#include "host/Cell.h"
#include "host/FontMetrics.h"
#include "hostkit/GuiApplication.h"
#include "interfaces/Axis.h"
#include "interfaces/IGraphAdapter.h"
#include "interfaces/ILegend.h"
#include "interfaces/ILegendItem.h"
#include "interfaces/IStyle.h"
#include "style/StyleKind.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace chartplug;

// Builds charts from JSON text and reads the outcome back from the graph, the table model, the
// range settings, recorded paint calls or the pixels of a rendered image. build() parses a text
// and passes it, with one plug-in shared by the tests, to ChartBuilder. Tests turn data positions
// into pixels with the graph's dataToDevice(), which has to be asked again after a zoom. The
// default QLocale is state of the whole process that building and painting a chart can change, so
// the order of those calls matters where numbers are formatted.
class ChartBuilderTest : public ::testing::Test {
protected:
    // Runs before the first test of the suite: Qt needs a GUI application object before fonts and
    // text can be used.
    static void SetUpTestSuite() { ensureGuiApplication(); }

    // Loaded on the first call and kept until the program ends, so the library outlives the charts
    // the tests make from it.
    static PluginLoader const& plugin() {
        static PluginLoader const loaded(PluginLoader::locate(""));
        return loaded;
    }

    // The name "c.json" is what the chart's warnings start with; WarnsOfWhatCannotBeShown expects
    // it. The caller owns the chart, and the graph reference taken from it is good only while the
    // chart lives.
    std::unique_ptr<Chart> build(std::string const& text) {
        return ChartBuilder::build(DescriptionParser::parseText(text, "c.json", ""), plugin());
    }
};

// Follows each part of a description to the graph object that holds it, and checks that an edge
// not described gets no axis.
TEST_F(ChartBuilderTest, TitlesAxesAndAnAutomaticLegendReachTheGraph) {
    auto chart = build(R"({"size": [400, 300], "title": "T", "subtitle": "S",
        "axes": [{"edge": "bottom", "title": "X"}, {"edge": "left"}],
        "legend": {"position": "right", "title": "L"},
        "series": [{"kind": "line", "name": "one", "data": [[0, 0], [10, 10]]},
                   {"kind": "point", "name": "two", "data": [[5, 5]]},
                   {"kind": "point", "data": [[6, 6]]}]})");
    IGraphAdapter& g = chart->graph();
    EXPECT_EQ(g.title(), L"T");
    EXPECT_EQ(g.subtitle(), L"S");
    ASSERT_NE(g.axis(AxisBottom), nullptr);
    EXPECT_EQ(g.axis(AxisBottom)->title(), L"X");
    EXPECT_NE(g.axis(AxisLeft), nullptr);
    EXPECT_EQ(g.axis(AxisTop), nullptr);
    EXPECT_EQ(g.elements().size(), 3u); // a line, two points
    // The graph hands out weak pointers to the legend and its items, so they must be locked before
    // use; the lock also keeps the legend alive for the checks below.
    boost::shared_ptr<ILegend> legend = g.legend().lock();
    ASSERT_TRUE(legend);
    EXPECT_EQ(legend->title(), L"L");
    ASSERT_EQ(legend->count(), 2); // the unnamed series gets no entry
    // No series gives a colour, so each takes the palette's entry at its own position: "one" the
    // first, "two" the second.
    std::vector<Color> palette = ChartDescription::defaultPalette();
    EXPECT_EQ(legend->item(0).lock()->text(), L"one");
    EXPECT_EQ(legend->item(0).lock()->color(), palette[0]);
    EXPECT_EQ(legend->item(1).lock()->color(), palette[1]);
}

// With no view operation the given range covers the plot area exactly, corner on corner.
TEST_F(ChartBuilderTest, TheDataRangeFillsThePlotArea) {
    auto chart = build(R"({"size": [400, 300], "range": {"x": [0, 10], "y": [0, 5]},
        "series": [{"kind": "point", "data": [[1, 1]]}]})");
    IGraphAdapter& g = chart->graph();
    Rect plot = g.plotRegion().boundingRect();
    // Device y grows downwards, so the top left corner is the smallest x with the largest y, (0,
    // 5), and the bottom right one is (10, 0).
    Point topLeft = g.dataToDevice().map(Point(0, 5));
    Point bottomRight = g.dataToDevice().map(Point(10, 0));
    EXPECT_NEAR(topLeft.x(), plot.left(), 1e-9);
    EXPECT_NEAR(topLeft.y(), plot.top(), 1e-9);
    EXPECT_NEAR(bottomRight.x(), plot.right(), 1e-9);
    EXPECT_NEAR(bottomRight.y(), plot.bottom(), 1e-9);
}

// The marker names are checked as the numbers the graph's style uses for them: "star" is 6 and
// "cross" is 8.
TEST_F(ChartBuilderTest, SeriesAndPointStylesAreAppliedThroughTheGraph) {
    auto chart = build(R"({"series": [{"kind": "point", "color": "#102030", "marker": "star",
        "size": 5, "data": [1, 2, 3], "pointStyles": [{"point": 1, "marker": "cross"}]}]})");
    IGraphAdapter& g = chart->graph();
    // Index -1 asks for the style of the series itself; 0 and up ask for single points.
    boost::shared_ptr<IStyle> series = g.elementStyle(0, -1);
    ASSERT_TRUE(series);
    EXPECT_EQ(series->pattern(PointKind), 6);
    EXPECT_EQ(Color(series->color(PointKind)), Color(0x10, 0x20, 0x30));
    // Point 0 has no style of its own and must answer with the series' star, while point 1 differs
    // from it in the marker alone.
    boost::shared_ptr<IStyle> plain = g.elementStyle(0, 0);
    boost::shared_ptr<IStyle> marked = g.elementStyle(0, 1);
    ASSERT_TRUE(plain && marked);
    EXPECT_EQ(plain->pattern(PointKind), 6);
    EXPECT_EQ(marked->pattern(PointKind), 8);
    // The point keeps what it does not change: its series' colour and size.
    EXPECT_EQ(Color(marked->color(PointKind)), Color(0x10, 0x20, 0x30));
    EXPECT_EQ(marked->size(PointKind), 5.0);
}

// Inked pixels in the column at data x, over the plot's height.
int inkInColumn(QImage const& image, IGraphAdapter& graph, double x) {
    // The graph's coordinates are taken as the image's pixels, so the image must come from the
    // same chart, at its plain size and with its present zoom.
    Rect plot = graph.plotRegion().boundingRect();
    // Only the x of the mapped point is used; the y of 0 is a placeholder.
    int column = int(graph.dataToDevice().map(Point(x, 0)).x());
    int ink = 0;
    // Leaves out the first and last pixel row of the plot, so that ink on its top or bottom edge
    // does not count as part of the series.
    for (int y = int(plot.top()) + 1; y < int(plot.bottom()); ++y)
        ink += image.pixelColor(column, y) != QColor(Qt::white);
    return ink;
}

// Rows 2 and 5 are null, so one described series becomes three runs in the model: rows 0 and 1,
// rows 3 and 4, and row 6 alone. The runs must still look and read like a single series.
TEST_F(ChartBuilderTest, ALineStopsAtAGapAndGoesOnAfterItInOneStyleAndOneLegendEntry) {
    auto chart = build(R"({"size": [300, 200], "range": {"x": [0, 6], "y": [0, 4]},
        "legend": {"position": "top"},
        "series": [{"kind": "line", "name": "gappy", "color": "#d62728", "size": 2,
                    "data": [[0, 1], [1, 2], null, [3, 3], [4, 2], null, [5, 1]],
                    "pointStyles": [{"point": 4, "marker": "star"}]}]})");
    QImage image = Renderer::renderImage(*chart);
    IGraphAdapter& g = chart->graph();
    // The columns are chosen between rows: 0.5 and 3.5 lie inside a run, 2.0 and 4.5 inside a gap.
    // A line joined across a gap would leave ink in the latter two.
    EXPECT_GT(inkInColumn(image, g, 0.5), 0);
    EXPECT_EQ(inkInColumn(image, g, 2.0), 0); // the gap stays white
    EXPECT_GT(inkInColumn(image, g, 3.5), 0);
    EXPECT_EQ(inkInColumn(image, g, 4.5), 0);
    // The lone row at 5 draws nothing without markers, as a one-point line does.
    EXPECT_EQ(inkInColumn(image, g, 5.0), 0);

    // The layout lists, for each series of the description, the model series made from it.
    // Elements are addressed by those numbers, not by the description's.
    std::vector<int> const& runs = chart->layout().modelSeriesOf[0];
    ASSERT_EQ(runs.size(), 3u);
    // Each run is a series of its own to the graph, so colour and size have to be set on all of
    // them; a run left out would show up in its own style.
    for (int run : runs) {
        boost::shared_ptr<IStyle> style = g.elementStyle(run, -1);
        ASSERT_TRUE(style);
        EXPECT_EQ(Color(style->color(LineKind)), Color(0xd6, 0x27, 0x28)) << run;
        EXPECT_EQ(style->size(LineKind), 2.0) << run;
    }
    // The per-point style lands on the run holding the point, on its second vertex.
    boost::shared_ptr<IStyle> marked = g.elementStyle(runs[1], 1);
    // "point": 4 counts the null rows as well. Row 4 is (4, 2), the second vertex of the second
    // run, hence vertex 1 of runs[1].
    ASSERT_TRUE(marked);
    EXPECT_EQ(marked->pattern(PointKind), 6);
    boost::shared_ptr<ILegend> legend = g.legend().lock();
    ASSERT_TRUE(legend);
    // Three runs, but one entry: the legend follows the description's series.
    ASSERT_EQ(legend->count(), 1);
    EXPECT_EQ(legend->item(0).lock()->text(), L"gappy");
}

// The first row of every run answers with its own tool-tip, and a lone row shows its
// marker where the line shows markers.
TEST_F(ChartBuilderTest, EveryRunOfABrokenLineKeepsItsToolTipsAndMarkers) {
    // The two nulls split the rows into the runs a-b, c and d. The rows c and d each stand alone,
    // where no line segment can be drawn.
    auto chart = build(R"({"size": [300, 200], "range": {"x": [0, 6], "y": [0, 4]},
        "series": [{"kind": "line", "showPoints": true, "markerSize": 4, "data": [
            {"x": 0, "y": 1, "text": "a"}, {"x": 1, "y": 2, "text": "b"}, null,
            {"x": 3, "y": 3, "text": "c"}, null, {"x": 5, "y": 1, "text": "d"}]}]})");
    IGraphAdapter& g = chart->graph();
    struct Row {
        double x, y;
        std::wstring text;
    } const rows[] = {{0, 1, L"a"}, {1, 2, L"b"}, {3, 3, L"c"}, {5, 1, L"d"}};
    // Asks at the exact place of each row. A result of 0 from toolTipAt means that something was
    // hit, and the text then comes back in the boost::any.
    for (Row const& r : rows) {
        boost::any result;
        ASSERT_EQ(g.toolTipAt(g.dataToDevice().map(Point(r.x, r.y)), result), 0) << r.x;
        // The pointer form of any_cast gives null for another type instead of throwing, so a wrong
        // result fails the assertion with the row's x.
        std::wstring const* text = boost::any_cast<std::wstring>(&result);
        ASSERT_TRUE(text) << r.x;
        EXPECT_EQ(*text, r.text);
    }
    // A click on the first row of the second run selects that row's cell, and only it.
    boost::any picked;
    // Row c is the first vertex of its run, the place where a run's start could be confused with
    // the series' start.
    g.selectAt(g.dataToDevice().map(Point(3, 3)), picked, 0);
    TableModel& model = *chart->layout().model;
    std::vector<int> const& runs = chart->layout().modelSeriesOf[0];
    ASSERT_EQ(runs.size(), 3u);
    // With exactly one cell selected in the whole model, finding it in runs[1] below also proves
    // that no other run was touched.
    ASSERT_EQ(model.selectedCount(), 1);
    std::wstring selectedText;
    // If the selected cell is in another run, the loop finds nothing, the text stays empty and the
    // comparison with "c" fails.
    for (int p = 0; p < model.pointCount(); ++p)
        if (model.isSelected(runs[1], p)) {
            boost::any cell;
            model.cell(cell, runs[1], p);
            ASSERT_FALSE(cell.empty()) << p;
            selectedText = boost::any_cast<boost::shared_ptr<Cell>>(cell)->text();
        }
    EXPECT_EQ(selectedText, L"c");
    // Drawn after the click, so the image includes the selected state of row c; the checks ask
    // only whether there is ink, not in which colour.
    QImage image = Renderer::renderImage(*chart);
    EXPECT_GT(inkInColumn(image, g, 3.0), 0); // lone rows: markers, no line
    EXPECT_GT(inkInColumn(image, g, 5.0), 0);
    EXPECT_EQ(inkInColumn(image, g, 4.0), 0);
}

// The description has a single axis colour, and it is read back here for the one axis the chart
// has.
TEST_F(ChartBuilderTest, TheGraphStyleGoesToTheGraph) {
    auto chart = build(R"({"style": {"background": "#123456", "axisColor": "#654321"},
        "axes": [{"edge": "left"}], "series": [{"kind": "line", "data": [1, 2]}]})");
    boost::shared_ptr<IStyle> style = chart->graph().graphStyle();
    EXPECT_EQ(Color(style->backgroundColor()), Color(0x12, 0x34, 0x56));
    EXPECT_EQ(Color(style->axisColor(AxisLeft)), Color(0x65, 0x43, 0x21));
}

// The four groups share a width of 100, so they stand 100 / 4 = 25 apart, at 0, 25, 50 and 75. The
// axis runs from the first group to the last with one label for each step.
TEST_F(ChartBuilderTest, TextLabelsOfABarChartSitOnTheBarGroups) {
    auto chart = build(R"({"axes": [{"edge": "bottom", "textLabels": ["a", "b", "c", "d"]}],
        "series": [{"kind": "bar", "data": [1, 2, 3, 4]}]})");
    Axis* axis = chart->graph().axis(AxisBottom);
    ASSERT_NE(axis, nullptr);
    EXPECT_TRUE(axis->textLabelsEnabled());
    EXPECT_EQ(axis->textLabels(), (std::vector<std::wstring>{L"a", L"b", L"c", L"d"}));
    EXPECT_DOUBLE_EQ(axis->majorStep(), 25.0);
    EXPECT_EQ(axis->range(), std::make_pair(0.0, 75.0));
    // Dimension 1 is the horizontal one. Its range adds half a step on each side, 0 - 12.5 and 75
    // + 12.5, which gives the outer groups their full width.
    EXPECT_DOUBLE_EQ(chart->settings().minimum(1), -12.5);
    EXPECT_DOUBLE_EQ(chart->settings().maximum(1), 87.5);
}

// The zoom is read after the build alone, without painting: the operations under "view" have taken
// effect by then.
TEST_F(ChartBuilderTest, ViewOperationsRunAfterTheLayout) {
    struct Case {
        char const* view;
        double zoomX;
        double zoomY;
    };
    // Zoom limits are percentages while zoom factors are plain numbers. In the second row 4 would
    // be 400 %, so x is held at 150 %, which is 1.5, and y at 1 is within 100 to 150 and stays.
    Case const cases[] = {
        {R"({"zoom": [2, 3]})", 2.0, 3.0},
        {R"({"zoomLimits": [100, 150], "zoomLimited": true, "zoom": [4, 1]})", 1.5, 1.0},
        {R"({"zoomAt": {"factor": [2, 2], "at": [5, 5]}})", 2.0, 2.0},
    };
    for (Case const& c : cases) {
        // The text is put together from an open object, the case's view and the closing brace, so
        // each view must be a complete JSON object.
        auto chart = build(std::string(R"({"range": {"x": [0, 10], "y": [0, 10]},
            "series": [{"kind": "point", "data": [[5, 5]]}], "view": )") +
                           c.view + "}");
        EXPECT_DOUBLE_EQ(chart->graph().zoomX(), c.zoomX) << c.view;
        EXPECT_DOUBLE_EQ(chart->graph().zoomY(), c.zoomY) << c.view;
    }
    // zoomAt keeps the data point under the position in place.
    auto chart = build(R"({"range": {"x": [0, 10], "y": [0, 10]},
        "series": [{"kind": "point", "data": [[5, 5]]}]})");
    // The point is off centre on purpose. A zoom by 2 about the centre (5, 5) would double its
    // distance from there and move it; only a zoom about the point itself leaves it where it is.
    Point before = chart->graph().dataToDevice().map(Point(3, 7));
    chart->graph().zoomAt(2, 2, before);
    // The mapping is fetched anew because the zoom has changed it.
    Point after = chart->graph().dataToDevice().map(Point(3, 7));
    EXPECT_NEAR(after.x(), before.x(), 1e-9);
    EXPECT_NEAR(after.y(), before.y(), 1e-9);
}

// The band is given in data coordinates. From (3, 3) to (7, 7) it holds (4, 4) and (6, 6) and
// leaves out the points on either side.
TEST_F(ChartBuilderTest, ARubberBandSelectsThePointsInsideIt) {
    auto chart = build(R"({"range": {"x": [0, 10], "y": [0, 10]},
        "series": [{"kind": "point", "data": [[1, 1], [4, 4], [6, 6], [9, 9]]}],
        "view": {"select": {"from": [3, 3], "to": [7, 7]}}})");
    // Selection is kept in the table model, so it is read there and not from the graph.
    TableModel& model = *chart->layout().model;
    EXPECT_FALSE(model.isSelected(0, 0));
    EXPECT_TRUE(model.isSelected(0, 1));
    EXPECT_TRUE(model.isSelected(0, 2));
    EXPECT_FALSE(model.isSelected(0, 3));
}

TEST_F(ChartBuilderTest, ContourAreasAreFilledByTheHost) {
    // The polyline repeats its first point at the end, which closes the square from 2 to 8 around
    // the area to fill.
    auto chart = build(R"({"size": [300, 300], "range": {"x": [0, 10], "y": [0, 10]},
        "palette": false,
        "series": [{"kind": "contour", "fill": "#ff000080",
                    "polylines": [[[2, 2], [8, 2], [8, 8], [2, 8], [2, 2]]]}]})");
    QImage image = Renderer::renderImage(*chart);
    // Both places are well away from the outline, so neither pixel can pick up the contour line or
    // its antialiasing.
    Point inside = chart->graph().dataToDevice().map(Point(5, 5));
    Point outside = chart->graph().dataToDevice().map(Point(0.5, 9.5));
    QColor in = image.pixelColor(int(inside.x()), int(inside.y()));
    QColor out = image.pixelColor(int(outside.x()), int(outside.y()));
    EXPECT_EQ(out, QColor(Qt::white));
    EXPECT_EQ(in.red(), 255);
    // The last two digits of the colour are its alpha: 0x80 is 128 of 255. Green and blue are 0 in
    // the fill, so white shines through as 255 - 128 = 127; the tolerance of 2 allows for rounding
    // in the blend. Red is 255 in both layers and stays exact.
    EXPECT_NEAR(in.green(), 127, 2); // half-transparent red over white
    EXPECT_NEAR(in.blue(), 127, 2);
}

// A QLocale made without arguments copies the process-wide default, so these checks see what the
// last build or paint has set. The German chart must stay alive past the second build, because
// painting it is what brings the comma back.
TEST_F(ChartBuilderTest, NumbersFollowTheChartsLocale) {
    auto german = build(R"({"locale": "de_DE", "series": []})");
    EXPECT_EQ(QLocale().decimalPoint(), QStringLiteral(","));
    auto plain = build(R"({"series": []})");
    EXPECT_EQ(QLocale().decimalPoint(), QStringLiteral("."));
    EXPECT_EQ(QLocale().toString(1000), QStringLiteral("1000")); // no grouping in "C"
    QImage image = Renderer::renderImage(*german); // painting switches back to its locale
    EXPECT_EQ(QLocale().decimalPoint(), QStringLiteral(","));
}

} // namespace

namespace {

// The size, range and axes are fixed, so two charts made from it can differ only by the series put
// in for %1, and their images can be compared pixel by pixel.
QString const Frame = R"({"size": [300, 200], "range": {"x": [0, 4], "y": [0, 4]},
    "axes": [{"edge": "bottom"}, {"edge": "left"}], "series": [%1]})";

// QImage compares images of different formats as unequal, so both are brought to one format first.
// Images of different sizes are unequal too.
bool samePixels(QImage const& a, QImage const& b) {
    return a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32);
}

// Many category labels are thinned to every k-th, k from the room a label takes at the
// categories' spacing on screen: they fit the chart's width, and more of them show as the
// view zooms in.
TEST_F(ChartBuilderTest, CategoryLabelsAreThinnedToWhatFitsAtEveryZoom) {
    // 2000 categories are far more than 640 pixels can label, so thinning is certain to take
    // place.
    std::string csv = "item,v\n";
    for (int i = 0; i < 2000; ++i)
        csv += "item" + std::to_string(i) + "," + std::to_string(i % 37) + "\n";
    QuickPlotOptions bars;
    bars.kind = SeriesKindCode::Bar;
    ChartDescription d = CsvQuickPlot::describeText(csv, "d.csv", bars);
    d.width = 640;
    std::unique_ptr<Chart> chart = ChartBuilder::build(d, plugin());
    Axis* axis = chart->graph().axis(AxisBottom);
    ASSERT_NE(axis, nullptr);
    Renderer::renderImage(*chart);
    // The labels are counted after a rendering, here and after each zoom, since they are fitted to
    // the view when the chart is painted.
    std::size_t home = axis->textLabels().size();
    // A 12-pixel label and a gap every 18 pixels of a plot narrower than 640 pixels.
    EXPECT_LE(home, 640u / 18u);
    // 640 / 18 is 35 in whole numbers, which bounds the count from above; the lower bound catches
    // labels thinned far more than the room requires.
    EXPECT_GE(home, 15u);
    EXPECT_EQ(axis->textLabels().front(), L"item0");

    // The axis holds labels for its whole length, not just the visible part, so ten times the zoom
    // gives about ten times as many. The bounds are loose because k is a whole number: if every
    // 67th label were shown at first, 30 of them, every 7th would give 286, which is 9.5 times as
    // many.
    chart->graph().zoom(10.0, 1.0);
    Renderer::renderImage(*chart);
    EXPECT_GE(axis->textLabels().size(), 8 * home);
    EXPECT_LE(axis->textLabels().size(), 11 * home);
    // Zoom factors multiply: 10 times 0.1 is the first view again, which must bring back the same
    // number of labels.
    chart->graph().zoom(0.1, 1.0);
    Renderer::renderImage(*chart);
    EXPECT_EQ(axis->textLabels().size(), home);
}

} // namespace

// A series of any kind with "visible": false draws nothing: the image is the empty chart's.
TEST_F(ChartBuilderTest, AHiddenSeriesOfEveryKindDrawsNothing) {
    // Each entry must begin with its opening brace, since the test inserts the "visible" field
    // right behind it. The last entry adds error bars, which have to vanish with their points.
    char const* const series[] = {
        R"({"kind": "line", "data": [[0, 1], [4, 3]]})",
        R"({"kind": "point", "data": [[1, 1], [2, 3]]})",
        R"({"kind": "bar", "data": [1, 3, 2]})",
        R"({"kind": "contactPoint", "data": [[1, 1], [2, 2]]})",
        R"({"kind": "default", "data": [[1, 2]]})",
        R"({"kind": "contour", "polylines": [[[0, 0], [4, 4]]]})",
        R"({"kind": "point", "data": [[1, 1], [2, 3]], "errors": [0.5, 0.5]})",
    };
    // The frame with no series in it, axes included, is what a hidden series has to look like.
    QImage empty = Renderer::renderImage(*build(Frame.arg("").toStdString()));
    for (char const* s : series) {
        QString shown = QString::fromUtf8(s);
        QString hidden = shown;
        // Position 1 is just after the brace, so the text becomes {"visible": false, "kind": ...
        // and the rest stays as it was.
        hidden.insert(1, QStringLiteral("\"visible\": false, "));
        QImage visible = Renderer::renderImage(*build(Frame.arg(shown).toStdString()));
        // Guards the check below: a series that draws nothing even when shown would pass as hidden
        // without proving anything.
        EXPECT_FALSE(samePixels(visible, empty)) << s << " draws nothing even when visible";
        EXPECT_TRUE(
            samePixels(Renderer::renderImage(*build(Frame.arg(hidden).toStdString())), empty))
            << s;
    }
}

// What cannot be shown is said; a chart that shows everything says nothing.
TEST_F(ChartBuilderTest, WarnsOfWhatCannotBeShown) {
    struct Case {
        char const* description;
        // A part of the expected text, searched for among all of the chart's warnings.
        char const* warning; // empty: none
    };
    // Rows come in contrast: a legend that fits against one that does not, and a gap joined on
    // request, which is silent, against one joined only because the chart has bars. In the last
    // row both limits are valid doubles, but their distance of 3e308 is above the largest double,
    // about 1.8e308, and would be infinite.
    Case const cases[] = {
        {R"({"size": [400, 250], "legend": {"position": "right"},
             "series": [{"kind": "line", "name": "a rather long name for a series",
                         "data": [1, 2]}, {"kind": "line", "name": "another long name",
                         "data": [2, 1]}]})",
         "c.json: legend: no room for the legend in a 400x250 chart"},
        {R"({"size": [800, 500], "legend": {"position": "right"},
             "series": [{"kind": "line", "name": "a", "data": [1, 2]}]})",
         ""},
        {R"({"size": [100, 80], "legend": {"position": "top"},
             "series": [{"kind": "line", "name": "hidden", "visible": false, "data": [1, 2]}]})",
         ""}, // no entry to show, nothing missing
        {R"({"series": [{"kind": "line", "data": [[0, 1], [1, 1e308], [2, -1e308], [3, 2]]}]})",
         "c.json: series[0]: 2 values lie beyond ±1e300"},
        {R"({"series": [{"kind": "bar", "data": [1, 2, 3]},
                        {"kind": "line", "data": [1, null, 3]}]})",
         "c.json: series[1]: the line is joined across its gaps in a chart with bars"},
        {R"({"series": [{"kind": "bar", "data": [1, 2, 3]},
                        {"kind": "line", "gaps": "join", "data": [1, null, 3]}]})",
         ""},
        {R"({"range": {"y": [-1.5e308, 1.5e308]}, "series": [{"kind": "line", "data": [1, 2]}]})",
         "c.json: range.y: the range is too wide to draw"},
    };
    for (Case const& c : cases) {
        // The warnings are there once the chart is built; nothing is painted here.
        auto chart = build(c.description);
        std::string all;
        for (std::string const& w : chart->warnings())
            all += w + "\n";
        // An empty expectation means no warning at all, so an unexpected one fails the row.
        // Otherwise one match is enough and further warnings are let through.
        if (*c.warning == '\0')
            EXPECT_EQ(all, "") << c.description;
        else
            EXPECT_NE(all.find(c.warning), std::string::npos) << all << "\nfor " << c.description;
    }
}

// Whether a pixel is close to `colour` (an antialiased thin line has few exact pixels).
bool hasColour(QImage const& image, QColor const& colour) {
    // Looks at the whole image, axes and labels included, so a colour searched for must not be one
    // that the rest of the chart uses.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            QColor p = image.pixelColor(x, y);
            // Adds up the differences of the three channels. For red, a pale (255, 40, 40) is 80
            // away and counts, while (255, 50, 50) at 100 does not; black is 255 away.
            if (std::abs(p.red() - colour.red()) + std::abs(p.green() - colour.green()) +
                    std::abs(p.blue() - colour.blue()) <
                90)
                return true;
        }
    return false;
}

// Values at the end of double precision once left a blank image: the rest of the series is
// drawn now. A point series shows them as it shows a gap; after a gap its points keep the
// series' colour (the graph's series style stops at the first missing point).
TEST_F(ChartBuilderTest, HugeValuesAndGapsLeaveTheRestOfTheSeriesDrawn) {
    // %1 is the kind and %2 the second row's value, so the two images of a kind differ in that one
    // value. Rows follow it on purpose, to show that drawing goes on.
    QString const data = R"({"size": [300, 200], "axes": [{"edge": "left"}],
        "series": [{"kind": "%1", "color": "red", "data": [[0, 1], [1, %2], [2, 2], [3, 3]]}]})";
    for (char const* kind : {"point", "bar", "line"}) {
        QImage huge = Renderer::renderImage(*build(data.arg(kind, "1e308").toStdString()));
        QImage gap = Renderer::renderImage(*build(data.arg(kind, "null").toStdString()));
        EXPECT_TRUE(hasColour(huge, Qt::red)) << kind;
        EXPECT_FALSE(hasColour(gap, Qt::blue)) << kind << ": a point after the gap is blue";
        // Identical images are asked of points alone; for bars and lines it is enough that the
        // series' red is still there.
        if (QLatin1String(kind) == QLatin1String("point")) {
            EXPECT_TRUE(samePixels(huge, gap));
        }
    }
}

// Time, logarithmic and right axes: the host draws their labels where the graph places
// their values, and point labels read the values, not the graph's coordinates.
TEST_F(ChartBuilderTest, HostDrawnAxesLabelTheirTicksWhereTheValuesAre) {
    // Sets the plain locale first, so that no locale left by an earlier test puts grouping into
    // the labels looked up below.
    QLocale::setDefault(QLocale::c());
    auto chart = build(R"({"size": [500, 360],
        "range": {"x": ["2024-03-12T06:00:00", "2024-03-12T18:00:00"], "y": [1, 10000]},
        "axes": [{"edge": "bottom"}, {"edge": "left", "scale": "log"},
                 {"edge": "right", "range": [0, 50]}],
        "series": [{"kind": "point", "pointLabels": "above", "data": [["2024-03-12T12:00:00", 1000]]},
                   {"kind": "point", "axis": "right", "data": [["2024-03-12T09:00:00", 20]]}]})");
    // Records the paint calls instead of making pixels, so labels can be found by their text and
    // their exact positions compared.
    RecordingPainter painter;
    chart->paint(painter);
    Matrix const toDevice = chart->graph().dataToDevice();
    Rect const plot = chart->graph().plotRegion().boundingRect();
    FontMetrics const metrics{Font()};
    // Gives the device position where the first text with exactly these characters starts, on its
    // baseline, or nothing if it was not drawn. Each record is mapped with the matrix in force
    // when it was painted, because labels may be drawn under different transformations.
    auto drawn = [&](std::wstring const& text) -> std::optional<Point> {
        for (RecordingPainter::Record const& r :
             painter.recordsOf(RecordingPainter::Kind::DrawText))
            if (r.text.toStdWString() == text)
                return r.state.matrix.map(r.points.at(0));
        return std::nullopt;
    };
    // How far the middle of a text line lies above its baseline. With an ascent of 9 and a descent
    // of 3, for example, it is (9 - 3) / 2 = 3, so subtracting it from a baseline's y gives the
    // label's centre.
    double const middle = (metrics.ascent() - metrics.descent()) / 2;

    // Time axes count seconds since 1970 in UTC; this is 2024-03-12 12:00:00.
    double const noon = 1710244800.0;
    std::optional<Point> twelve = drawn(L"12:00");
    ASSERT_TRUE(twelve);
    // Half the label's width is added because the recorded point is its left end, while the label
    // is centred on its tick.
    EXPECT_NEAR(twelve->x() + metrics.width(String(L"12:00")) / 2, toDevice.map(Point(noon, 0)).x(),
                0.5);
    EXPECT_GT(twelve->y(), plot.bottom());

    std::optional<Point> hundred = drawn(L"100");
    ASSERT_TRUE(hundred);
    // The graph holds a logarithmic axis as powers of ten, so 100 lies at 2.
    EXPECT_NEAR(hundred->y() - middle, toDevice.map(Point(0, 2.0)).y(), 0.5);
    EXPECT_LT(hundred->x(), plot.left());

    std::optional<Point> right = drawn(L"20");
    ASSERT_TRUE(right);
    // Right values are scaled into the left axis's coordinates, which run from 0 for 1 to 4 for
    // 10000. On the right axis 20 is 20/50 of the range, so it belongs at 4 * 0.4 = 1.6.
    EXPECT_NEAR(right->y() - middle, toDevice.map(Point(0, 4.0 * 20 / 50)).y(), 0.5);
    EXPECT_GT(right->x(), plot.right());

    EXPECT_TRUE(drawn(L"1000").has_value()); // the point's label: its value, not 3
    // The graph stores 1000 as its logarithm 3; a label "3" would mean that the stored coordinate
    // was printed in place of the value.
    EXPECT_FALSE(drawn(L"3").has_value());
}
