// BarLayout, ModelBuilder and RangeCalculator: the model and ranges a description gives.
#include "apps/chart/BarLayout.h"
#include "apps/chart/LineRuns.h"
#include "apps/chart/ModelBuilder.h"
#include "apps/chart/RangeCalculator.h"
#include "apps/data/InputError.h"
#include "apps/description/DescriptionParser.h"
#include "host/Cell.h"

#include <gtest/gtest.h>

#include <boost/any.hpp>

#include <string>
#include <utility>
#include <vector>

namespace {

using namespace chartplug;

ModelLayout layoutOf(std::string const& text) {
    return ModelBuilder::build(DescriptionParser::parseText(text, "c.json", ""));
}

ChartRanges rangesOf(std::string const& text) {
    ChartDescription d = DescriptionParser::parseText(text, "c.json", "");
    return RangeCalculator::compute(d, ModelBuilder::build(d));
}

// The model hands a cell over by filling a boost::any and leaves it empty where there is none;
// that becomes a null pointer here, which the tests read as false. The cast needs exactly a
// boost::shared_ptr<Cell> and throws for another type.
boost::shared_ptr<Cell> cellOf(ModelLayout const& m, int s, int p) {
    boost::any any;
    m.model->cell(any, s, p);
    return any.empty() ? boost::shared_ptr<Cell>() : boost::any_cast<boost::shared_ptr<Cell>>(any);
}

TEST(BarLayout, CentresTheBarsPresentOnTheCategoryTicks) {
    // 4 points, 2 series, both bars: groups 25 wide, bars (25 - 2.5) / 2 = 11.25 wide.
    BarLayout both(4, 2, 0, 1);
    EXPECT_DOUBLE_EQ(both.groupWidth(), 25.0);
    EXPECT_DOUBLE_EQ(both.barWidth(), 11.25);
    // Two bars span 22.5, so centred on category 0 they start at -11.25. Category 2 sits at 2 * 25
    // = 50, with the bar centres half a bar, 5.625, to either side.
    EXPECT_DOUBLE_EQ(both.cellX(0), -11.25);
    EXPECT_DOUBLE_EQ(both.barCentre(2, 0), 50.0 - 5.625);
    EXPECT_DOUBLE_EQ(both.barCentre(2, 1), 50.0 + 5.625);
    // Only series 1 of 3 holds bars: its single place is centred on the tick.
    BarLayout middle(4, 3, 1, 1);
    EXPECT_DOUBLE_EQ(middle.barCentre(3, 1), 75.0);
    // The range reaches half a group beyond the outer ticks: 0 - 12.5 and 75 + 12.5. Series
    // numbers of -1 stand for a chart without bars.
    EXPECT_DOUBLE_EQ(middle.rangeLow(), -12.5);
    EXPECT_DOUBLE_EQ(middle.rangeHigh(), 87.5);
    EXPECT_FALSE(BarLayout(4, 3, -1, -1).hasBars());
}

TEST(ModelBuilder, GivesTheModelRawKindsAndOneSeriesPerContourLine) {
    ModelLayout m = layoutOf(R"({"defaultKind": "line", "series": [
        {"kind": "default", "data": [1, 2, 3]},
        {"kind": "contour", "polylines": [[[0, 0], [1, 1]], [[0, 1], [1, 0], [2, 2], [3, 3]]]},
        {"kind": "hidden", "visible": false, "data": [4]}]})");
    ASSERT_EQ(m.seriesCount, 4);
    EXPECT_EQ(m.pointCount, 4);           // the longest contour line
    EXPECT_EQ(m.model->seriesKind(0), 8); // the plug-in resolves "default" itself
    EXPECT_EQ(m.kindOf[0], SeriesKindCode::Line);
    EXPECT_EQ(m.model->seriesKind(1), 2);
    EXPECT_EQ(m.model->seriesKind(2), 2);
    EXPECT_FALSE(m.model->isSeriesVisible(3));
    // The two maps are inverse to each other: description series 1 leads to model series 1 and 2,
    // and both lead back to 1. The hidden series moves from 2 to 3 because the contour takes two
    // places.
    EXPECT_EQ(m.modelSeriesOf[1], (std::vector<int>{1, 2}));
    EXPECT_EQ(m.descriptionOf, (std::vector<int>{0, 1, 1, 2}));
    EXPECT_FALSE(cellOf(m, 1, 2)); // the short line leaves the rest empty
    EXPECT_EQ(cellOf(m, 2, 3)->x(), 3.0);
}

// Rows as a pattern: 'x' a present row (at x = its position), '.' a missing one.
std::string lineOf(std::string const& pattern, char const* extra = "") {
    std::string data;
    for (std::size_t j = 0; j < pattern.size(); ++j)
        data += (j ? ", " : "") + (pattern[j] == 'x' ? "[" + std::to_string(j) + ", 1]" : "null");
    // extra is pasted in as raw JSON after the data, so it has to bring its own leading comma. The
    // pattern x.x gives the rows [0, 1], null, [2, 1].
    return std::string(R"({"kind": "line", "data": [)") + data + "]" + extra + "}";
}

// Which rows each model series of description series 0 holds, as patterns like "xx...".
std::vector<std::string> cellsOfEachModelSeries(ModelLayout const& m) {
    std::vector<std::string> out;
    for (int s : m.modelSeriesOf[0]) {
        // Reading up to the model's point count, not the length of the run, also shows the cells
        // left empty: a run of 2 in a model of 5 points reads xx...
        std::string cells;
        for (int p = 0; p < m.pointCount; ++p)
            cells += cellOf(m, s, p) ? 'x' : '.';
        out.push_back(cells);
    }
    return out;
}

TEST(ModelBuilder, ALineBreaksIntoOneModelSeriesPerRunOfPresentRows) {
    struct Case {
        char const* rows;
        std::vector<std::string> series;
    } const cases[] = {
        {"xxxx", {"xxxx"}},
        // Each run starts at model point 0: the plug-in numbers a line's vertices from it.
        {"xx.xx", {"xx...", "xx..."}},
        {"x...xxx", {"x......", "xxx...."}},
        {"..xx..", {"xx...."}}, // leading and trailing gaps make no run
        {".x..xx.x.", {"x........", "xx.......", "x........"}},
        {"x.x.x", {"x....", "x....", "x...."}}, // runs of one row
        {"....", {"...."}},                     // all missing: one empty series, as before
        {"", {""}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.rows);
        ModelLayout m = layoutOf(R"({"series": [)" + lineOf(c.rows) + "]}");
        // The patterns also fix the point count: xx.xx keeps 5 points, the number of its rows,
        // although its longest run has 2.
        EXPECT_EQ(cellsOfEachModelSeries(m), c.series);
        for (int s : m.modelSeriesOf[0]) {
            EXPECT_EQ(m.descriptionOf[std::size_t(s)], 0);
            EXPECT_EQ(m.kindOf[std::size_t(s)], SeriesKindCode::Line);
            EXPECT_EQ(m.model->seriesKind(s), 1);
        }
        EXPECT_EQ(m.seriesCount, int(c.series.size()));
    }
}

TEST(ModelBuilder, OnlyShownLinesBreakAndTheRunsKeepTheirRowsCells) {
    std::string const gaps = "xx.xx";
    struct Case {
        char const* name;
        std::string series;
        std::size_t modelSeries;
    } const cases[] = {
        {"line", lineOf(gaps), 2},
        {"default kind line", R"({"kind": "default", "data": [0, 1, null, 3, 4]})", 2},
        {"joined on request", lineOf(gaps, R"(, "gaps": "join")"), 1},
        {"broken on request", lineOf(gaps, R"(, "gaps": "break")"), 2},
        {"hidden in the description", lineOf(gaps, R"(, "visible": false)"), 1},
        {"points", R"({"kind": "point", "data": [0, 1, null, 3, 4]})", 1},
        {"contact points", R"({"kind": "contactPoint", "data": [0, 1, null, 3, 4]})", 1},
    };
    for (Case const& c : cases) {
        // The chart's default kind is line, so the series of kind default resolves to a line and
        // breaks like one; the other cases name their kind.
        ModelLayout m = layoutOf(R"({"defaultKind": "line", "series": [)" + c.series + "]}");
        EXPECT_EQ(m.modelSeriesOf[0].size(), c.modelSeries) << c.name;
    }
    ModelLayout m = layoutOf(R"({"series": [{"kind": "line", "data": [
        {"x": 0, "y": 5, "text": "a"}, null, {"x": 2, "y": 6, "selected": true},
        {"x": 3, "y": 7, "selectable": false}]}]})");
    // Row 1 is missing, so rows 2 and 3 become points 0 and 1 of model series 1. rowsOf keeps the
    // way back as a half-open span: point p is row begin + p. Values and selection flags have to
    // move with their row, so the flag of row 2 is found at (1, 0).
    ASSERT_EQ(m.modelSeriesOf[0], (std::vector<int>{0, 1}));
    EXPECT_EQ(cellOf(m, 0, 0)->text(), L"a");
    EXPECT_EQ(m.rowsOf[1].begin, 2);
    EXPECT_EQ(m.rowsOf[1].end, 4);
    EXPECT_EQ(cellOf(m, 1, 0)->y(), 6.0);
    EXPECT_TRUE(m.model->isSelected(1, 0));
    EXPECT_FALSE(m.model->isSelectable(1, 1));
    EXPECT_EQ(m.pointCount, 4);
}

// A description built in code: the rows of the limit cases are too many to write out.
ChartDescription linesWithGaps(std::vector<int> const& runsOfEachLine, int points) {
    ChartDescription d;
    // source and path are set by hand because the warning text begins with them.
    d.source = "c.json";
    for (std::size_t i = 0; i < runsOfEachLine.size(); ++i) {
        SeriesDescription s;
        s.kind = SeriesKindCode::Line;
        s.path = "series[" + std::to_string(i) + "]";
        s.rows.resize(std::size_t(points));
        // The first runs - 1 odd rows become gaps. For 3 runs in 10 points, rows 1 and 3 are empty
        // and the runs are row 0, row 2 and rows 4 to 9. The row after the last gap must exist, so
        // points has to be at least 2 * runs - 1.
        for (int j = 0; j < points; ++j)
            if (j % 2 == 1 && j / 2 < runsOfEachLine[i] - 1)
                s.rows[std::size_t(j)] = DataRow::emptyCell();
        d.series.push_back(s);
    }
    return d;
}

TEST(ModelBuilder, LinesBreakWhileTheirRunsFitTheModelThenJoinWithAWarning) {
    int const points = 10000;
    // A run takes a model series as long as the chart's point count, however short the run is.
    // That makes runs * points cells, and this is the largest number of runs within the limit.
    int const fitting = int(LineRuns::MaxCells / points);
    struct Case {
        char const* name;
        std::vector<int> runs;
        // How many model series each line ends up with. For the two lines, an even value of
        // fitting makes fitting / 2 + 1 and fitting / 2 add up to fitting + 1, one too many
        // together though each fits alone, and the first line keeps its breaks. An odd value would
        // make the sum fitting itself.
        std::vector<std::size_t> modelSeries;
        int warnings;
    } const cases[] = {
        {"at the limit", {fitting}, {std::size_t(fitting)}, 0},
        {"one run beyond", {fitting + 1}, {1}, 1},
        // The limit is the chart's: the second line no longer fits beside the first.
        {"two lines", {fitting / 2 + 1, fitting / 2}, {std::size_t(fitting / 2 + 1), 1}, 1},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> warnings;
        ModelLayout m = ModelBuilder::build(linesWithGaps(c.runs, points), &warnings);
        for (std::size_t i = 0; i < c.runs.size(); ++i)
            EXPECT_EQ(m.modelSeriesOf[i].size(), c.modelSeries[i]) << i;
        ASSERT_EQ(int(warnings.size()), c.warnings);
        if (c.warnings) {
            // In the cases that warn, the joined line is the last one, hence the last index and
            // the last run count in the text.
            EXPECT_EQ(warnings[0],
                      "c.json: series[" + std::to_string(c.runs.size() - 1) +
                          "]: the line is joined across its gaps: its " +
                          std::to_string(c.runs.back()) +
                          " runs of up to 10000 points would take more than the " +
                          std::to_string(LineRuns::MaxCells) +
                          " model cells the broken lines of a chart may take (\"gaps\": "
                          "\"join\" says so without a warning)");
        }
    }
    // Beside bars every run would narrow the bars: the line joins, with a word.
    std::vector<std::string> warnings;
    ModelLayout m = ModelBuilder::build(
        DescriptionParser::parseText(R"({"series": [{"kind": "bar", "data": [1, 2, 3]},)" +
                                         lineOf("x.x") + "]}",
                                     "c.json", ""),
        &warnings);
    EXPECT_EQ(m.modelSeriesOf[1].size(), 1u);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(
        warnings[0].find("series[1]: the line is joined across its gaps in a chart with bars"),
        std::string::npos)
        << warnings[0];
}

TEST(ModelBuilder, ErrorsOfAPointSeriesGoToOneErrorValueSeriesAtTheEnd) {
    ModelLayout m = layoutOf(R"({"series": [
        {"kind": "point", "data": [[0, 1], [1, 2], [2, 3]], "errors": [0.5, null, 2]},
        {"kind": "line", "data": [1, 2]}]})");
    ASSERT_EQ(m.seriesCount, 3);
    // The error series follows the two described ones, so their numbers stay as they were. A null
    // error leaves its cell empty.
    EXPECT_EQ(m.errorSeries, 2);
    EXPECT_EQ(m.model->seriesKind(2), 7);
    EXPECT_EQ(cellOf(m, 2, 0)->x(), 0.5); // the plug-in reads the magnitude from x
    EXPECT_FALSE(cellOf(m, 2, 1));
    EXPECT_EQ(cellOf(m, 2, 2)->x(), 2.0);
}

TEST(ModelBuilder, SelectionFlagsAndBarPositionsReachTheModel) {
    ModelLayout m = layoutOf(R"({"series": [
        {"kind": "bar", "data": [3, {"y": 4, "selected": true}, {"y": 5, "selectable": false}]}]})");
    EXPECT_TRUE(m.model->isSelected(0, 1));
    EXPECT_FALSE(m.model->isSelected(0, 0));
    EXPECT_FALSE(m.model->isSelectable(0, 2));
    // The rows give no x; for bars the cell's x comes from the bar layout, not from the row
    // number.
    EXPECT_DOUBLE_EQ(cellOf(m, 0, 1)->x(), m.bars.cellX(1));
    EXPECT_DOUBLE_EQ(cellOf(m, 0, 1)->y(), 4.0);
}

TEST(RangeCalculator, AutomaticRangesFollowTheData) {
    struct Case {
        char const* name;
        char const* text;
        ChartRanges expected;
    };
    // In the first case x spans 10 and gets 0.5 on either side, y spans 20 and gets 1. Error bars
    // stretch y to 5..35 before the margin, so 5 % of 30 gives 3.5 and 36.5. Bars keep their
    // baseline at 0 and get the margin at the top: 40 + 2 = 42. A single value has no span: 100
    // gets 5 % of itself, and 0 gets 1.
    Case const cases[] = {
        {"a 5 % margin on both sides",
         R"({"series": [{"kind": "line", "data": [[0, 10], [10, 30]]}]})",
         {-0.5, 10.5, 9.0, 31.0}},
        {"error bars widen the y range",
         R"({"series": [{"kind": "point", "data": [[0, 10], [10, 30]], "errors": [5, 5]}]})",
         {-0.5, 10.5, 3.5, 36.5}},
        {"hidden and error-value series do not count",
         R"({"series": [{"kind": "line", "data": [[0, 0], [10, 10]]},
                        {"kind": "hidden", "data": [[100, 100]]},
                        {"kind": "errorValues", "data": [[-50, -50]]}]})",
         {-0.5, 10.5, -0.5, 10.5}},
        {"bars: exact baseline and exact group ends",
         R"({"series": [{"kind": "bar", "data": [10, 20, 30, 40]}]})",
         {-12.5, 87.5, 0.0, 42.0}},
        {"a contour grid is the exact range",
         R"({"series": [{"kind": "contour", "levels": [1],
              "grid": {"values": [[0, 1, 2], [2, 3, 4]], "x": [5, 7], "y": [1, 3]}}]})",
         {5.0, 7.0, 1.0, 3.0}},
        {"a single value gets room around it",
         R"({"series": [{"kind": "point", "data": [[100, 0]]}]})",
         {95.0, 105.0, -1.0, 1.0}},
        {"no data", R"({"series": []})", {0.0, 1.0, 0.0, 1.0}},
        {"given ranges are kept",
         R"({"range": {"x": [-1, 1]}, "axes": [{"edge": "left", "range": [2, 3]}],
             "series": [{"kind": "line", "data": [[0, 10], [10, 30]]}]})",
         {-1.0, 1.0, 2.0, 3.0}},
    };
    // A given range wins over the data and gets no margin. If the hidden and error-value series
    // counted, their case would reach from -50 to 100.
    for (Case const& c : cases) {
        ChartRanges r = rangesOf(c.text);
        EXPECT_DOUBLE_EQ(r.xMin, c.expected.xMin) << c.name;
        EXPECT_DOUBLE_EQ(r.xMax, c.expected.xMax) << c.name;
        EXPECT_DOUBLE_EQ(r.yMin, c.expected.yMin) << c.name;
        EXPECT_DOUBLE_EQ(r.yMax, c.expected.yMax) << c.name;
    }
}

} // namespace
