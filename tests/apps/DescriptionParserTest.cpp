// DescriptionParser: what a description sets, and where faults are reported.
#include "apps/description/DescriptionParser.h"
#include "apps/data/InputError.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace {

using chartplug::ChartDescription;
using chartplug::DescriptionParser;
using chartplug::InputError;
using chartplug::SeriesKindCode;

// Every description parsed here goes by the name "c.json", so messages about the description
// itself begin with that name. `baseDir` is the folder in which relative data file names are
// looked up; tests without data files leave it empty.
ChartDescription parse(std::string const& text, std::string const& baseDir = "") {
    return DescriptionParser::parseText(text, "c.json", baseDir);
}

// Turns a refusal into text that can be compared. A description that is wrongly accepted gives
// "(no error)", so the comparison fails with something readable instead of passing unnoticed. Only
// InputError is caught; an exception of another type ends the test as a failure.
std::string failure(std::string const& text) {
    try {
        parse(text);
    } catch (InputError const& e) {
        return e.what();
    }
    return "(no error)";
}

// Byte offsets count from 1: offset n means the n-th byte of the text, and 0 is treated like 1.
TEST(DescriptionParser, LineAndColumnOfAByteOffset) {
    struct Case {
        std::size_t byte;
        int line;
        int column;
    };
    std::string const text = "ab\ncd\n\nef";
    Case const cases[] = {{0, 1, 1}, {1, 1, 1}, {2, 1, 2}, {3, 1, 3},  {4, 2, 1},
                          {6, 2, 3}, {7, 3, 1}, {8, 4, 1}, {10, 4, 3}, {99, 4, 3}};
    for (Case const& c : cases) {
        // Neither 0 is a valid answer, as lines and columns start at 1, so an output that was
        // never written shows up as a mismatch.
        int line = 0;
        int column = 0;
        DescriptionParser::lineAndColumn(text, c.byte, line, column);
        EXPECT_EQ(line, c.line) << "byte " << c.byte;
        EXPECT_EQ(column, c.column) << "byte " << c.byte;
    }
}

TEST(DescriptionParser, ReadsTheChartLevelFields) {
    // The two axes differ on purpose: only the top one carries a range, so the checks below can
    // tell where that range ends up.
    ChartDescription d = parse(R"({
        "size": {"width": 300, "height": 200}, "title": "T", "subtitle": "S",
        "titleVisible": false, "equalScale": true, "defaultKind": "bar", "palette": false,
        "axes": [{"edge": "top", "title": "x", "range": [1, 2], "majorStep": 0.5,
                  "minorTicks": true, "textLabels": ["a", "b"]},
                 {"edge": "right", "zeroLine": true, "visible": false}],
        "legend": {"position": "left", "title": "L", "visible": false,
                   "entries": [{"text": "e", "color": "#ff000080"}]},
        "labels": [{"text": "here", "at": [1, 2], "position": "belowRight"}],
        "series": [],
        "view": {"zoom": [2, 3], "pan": [5, -5], "select": {"from": [0, 0], "to": [1, 1],
                 "mode": "toggle"}}})");
    EXPECT_EQ(d.width, 300);
    EXPECT_EQ(d.height, 200);
    EXPECT_EQ(d.title, std::wstring(L"T"));
    EXPECT_FALSE(d.titleVisible);
    EXPECT_TRUE(d.equalScale);
    EXPECT_EQ(d.defaultKind, SeriesKindCode::Bar);
    // `false` in place of a palette name gives an empty palette, not the default one.
    EXPECT_TRUE(d.palette.empty());
    // An axis range is the range of its dimension.
    EXPECT_EQ(d.xRange, std::make_pair(1.0, 2.0));
    // The top axis runs along x, so its range must leave y unset.
    EXPECT_FALSE(d.yRange.has_value());
    // The ASSERT forms stop the test here when the size is wrong; the lines after them index into
    // the vector and would otherwise read past its end.
    ASSERT_EQ(d.axes.size(), 2u);
    EXPECT_EQ(d.axes[0].edge, AxisTop);
    EXPECT_EQ(d.axes[0].textLabels.toVector(), (std::vector<std::wstring>{L"a", L"b"}));
    EXPECT_EQ(d.axes[1].edge, AxisRight);
    EXPECT_EQ(d.axes[1].visible, false);
    ASSERT_TRUE(d.legend.has_value());
    // Names are stored as numeric codes: the legend position "left" is 0, the label position
    // "belowRight" is 8 and the selection mode "toggle" is 1. Renumbering one of them breaks these
    // checks.
    EXPECT_EQ(d.legend->position, 0);
    ASSERT_EQ(d.legend->entries.size(), 1u);
    // The fourth pair of hex digits is the alpha channel: 0x80 is 128.
    EXPECT_EQ(d.legend->entries[0].color, Color(255, 0, 0, 128));
    ASSERT_EQ(d.labels.size(), 1u);
    EXPECT_EQ(d.labels[0].position, 8);
    EXPECT_EQ(d.view.zoom, std::make_pair(2.0, 3.0));
    ASSERT_TRUE(d.view.selection.has_value());
    // Giving "from" and "to" is what makes the selection a region.
    EXPECT_TRUE(d.view.selection->isRegion);
    EXPECT_EQ(d.view.selection->mode, 1);
}

TEST(DescriptionParser, ReadsEveryRowShape) {
    // Six entries, one for each way to write a row: a bare y, a pair, a pair with text, null, a
    // pair with a null y, and an object.
    ChartDescription d = parse(R"({"series": [{"kind": "point", "data": [
        5, [1, 2], [3, 4, "four"], null, [7, null],
        {"y": 9, "text": "t", "selected": true, "selectable": false, "error": 0.5}]}]})");
    auto const& rows = d.series.at(0).rows;
    // Null entries keep their place as empty rows. Were they dropped, the rows after them would
    // move up and get other x values.
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(std::make_pair(rows[0].x, rows[0].y), std::make_pair(0.0, 5.0)); // x = position
    EXPECT_EQ(std::make_pair(rows[1].x, rows[1].y), std::make_pair(1.0, 2.0));
    EXPECT_EQ(rows[2].text, L"four");
    EXPECT_TRUE(rows[3].empty);
    // A null y alone makes the row a gap, even though its x is given as 7.
    EXPECT_TRUE(rows[4].empty);
    // The object names no x, so it takes its position in the data, counted from 0 with the gaps
    // included: 5.
    EXPECT_EQ(rows[5].x, 5.0);
    EXPECT_TRUE(rows[5].selected);
    EXPECT_FALSE(rows[5].selectable);
    EXPECT_EQ(rows[5].error, 0.5);
}

TEST(DescriptionParser, ResolvesStyleShorthandsForTheSeriesKind) {
    // "color" and "size" have no fixed target; the series kind decides which style field they
    // fill. "size" becomes the line width for the line, the bar size for the bar and the marker
    // size for the points.
    ChartDescription d = parse(R"({"series": [
        {"kind": "line", "color": "#010203", "size": 2, "marker": "star", "data": [1]},
        {"kind": "bar", "color": "#040506", "size": 3, "data": [1]},
        {"kind": "point", "size": 4, "style": {"pointColor": "#070809"}, "data": [1]},
        {"kind": "contour", "color": "#0a0b0c", "polylines": [[[0, 0], [1, 1]]]}]})");
    auto const& s = d.series;
    EXPECT_EQ(s[0].style.lineColor, Color(1, 2, 3));
    EXPECT_EQ(s[0].style.pointColor, Color(1, 2, 3)); // markers follow the line
    EXPECT_EQ(s[0].style.lineWidth, 2.0);
    // The marker name "star" is stored as code 6.
    EXPECT_EQ(s[0].style.marker, 6);
    EXPECT_EQ(s[1].style.barColor, Color(4, 5, 6));
    EXPECT_EQ(s[1].style.barSize, 3.0);
    EXPECT_EQ(s[2].style.markerSize, 4.0);
    EXPECT_TRUE(s[2].hasColor); // the kind's own colour given in "style"
    EXPECT_EQ(s[3].style.contourColor, Color(10, 11, 12));
    EXPECT_EQ(s[3].polylines.size(), 1u);
}

TEST(DescriptionParser, AGridOfAContourSeriesIsKeptForTheChartToTrace) {
    // The grid has two rows of three values, while "x" and "y" give only the first and last
    // coordinate of each direction.
    ChartDescription d = parse(R"({"series": [{"kind": "contour", "levelCount": 3,
        "grid": {"values": [[0, 1, 2], [0, 1, 2]], "x": [0, 2], "y": [0, 4]}}]})");
    auto const& s = d.series.at(0);
    // Parsing traces no contour lines, so the polylines stay empty and the grid is handed on
    // together with the level count.
    EXPECT_TRUE(s.polylines.empty());
    ASSERT_TRUE(s.contourGrid.has_value());
    EXPECT_EQ(s.contourGrid->columns(), 3u);
    EXPECT_EQ(s.contourLevelCount, 3);
    ASSERT_TRUE(s.gridExtent.has_value());
    // The extent is held as two corners: the first joins the starts of "x" and "y", the second
    // their ends.
    EXPECT_EQ(s.gridExtent->first, Point(0, 0));
    EXPECT_EQ(s.gridExtent->second, Point(2, 4));
}

TEST(DescriptionParser, ContactPointsFromAGridTakeTheCellsInTheValueRange) {
    // No "x" is given, so the column index serves as x. "y" runs downwards, from 10 for the first
    // row of values to 0 for the last.
    ChartDescription d = parse(R"({"series": [{"kind": "contactPoint", "valueRange": [2, 5],
        "grid": {"values": [[1, 2, 3], [4, 5, 6]], "y": [10, 0]}}]})");
    auto const& rows = d.series.at(0).rows;
    ASSERT_EQ(rows.size(), 3u); // 2, 3 and 4; 5 is the open end
    // The value 2 sits in column 1 of the first row, hence (1, 10). Rows follow the grid's reading
    // order, so the last one is the value 4, in column 0 of the second row, at (0, 0).
    EXPECT_EQ(std::make_pair(rows[0].x, rows[0].y), std::make_pair(1.0, 10.0));
    EXPECT_EQ(rows[0].text, L"2");
    EXPECT_EQ(std::make_pair(rows[2].x, rows[2].y), std::make_pair(0.0, 0.0));
}

TEST(DescriptionParser, DataFilesAreFoundNextToTheDescription) {
    QTemporaryDir dir;
    QFile f(dir.filePath("d.csv"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("when,v,note\n2000-01-01,3,first\n2001-01-01,,gap\n");
    // Closing writes out what QFile still buffers; the parser opens the file by its path and must
    // find all of it.
    f.close();
    ChartDescription d = parse(R"({"series": [{"kind": "line",
        "csv": {"file": "d.csv", "x": "when", "y": "v", "text": "note"}}]})",
                               dir.path().toStdString());
    auto const& rows = d.series.at(0).rows;
    ASSERT_EQ(rows.size(), 2u);
    // From 1970 to 2000 there are 30 * 365 + 7 leap days = 10957 days, and 10957 * 86400 s =
    // 946684800.
    EXPECT_EQ(rows[0].x, 946684800.0); // 2000-01-01 00:00 UTC: dates are placed by time
    EXPECT_TRUE(d.series.at(0).timeX);
    EXPECT_EQ(rows[0].text, L"first");
    // The second line has a date but an empty v field; it stays as a gap and is not left out.
    EXPECT_TRUE(rows[1].empty);
}

TEST(DescriptionParser, DatesOfACsvFileCanLabelTheAxis) {
    QTemporaryDir dir;
    QFile f(dir.filePath("d.csv"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Semicolons separate the fields here, so "3,5" is a decimal comma. The second row lacks a
    // value and the third lacks a date, which makes two different kinds of gap.
    f.write("when;v;n\n19-Sep-03;3,5;1\n22-Sep-03;NA;2\n;4;3\n");
    f.close();
    QFile unordered(dir.filePath("u.csv"));
    ASSERT_TRUE(unordered.open(QIODevice::WriteOnly));
    unordered.write("when,v\n2001-01-01,1\n2000-01-01,2\n2002-01-01,3\n");
    unordered.close();
    QFile longFile(dir.filePath("long.csv"));
    ASSERT_TRUE(longFile.open(QIODevice::WriteOnly));
    longFile.write("when,v\n");
    // Counting from 0 up to and including 5000 writes 5001 rows, one more than labels allow.
    for (int i = 0; i <= 5000; ++i)
        longFile.write("2000-01-01,1\n");
    longFile.close();
    ChartDescription d = parse(R"({"axes": [{"edge": "bottom"}, {"edge": "left"}],
        "series": [{"kind": "line",
                    "csv": {"file": "d.csv", "x": "when", "y": "v", "dates": "labels"}}]})",
                               dir.path().toStdString());
    // The labels go to the bottom axis, one per row. The row without a date gets an empty label,
    // so that label i still belongs to row i.
    EXPECT_EQ(d.axes.at(0).textLabels.toVector(),
              (std::vector<std::wstring>{L"2003-09-19", L"2003-09-22", L""}));
    EXPECT_TRUE(d.axes.at(1).textLabels.empty());
    auto const& rows = d.series.at(0).rows;
    ASSERT_EQ(rows.size(), 3u);
    // With dates as labels, x is the row's position and no longer a time.
    EXPECT_EQ(std::make_pair(rows[0].x, rows[0].y), std::make_pair(0.0, 3.5));
    EXPECT_TRUE(rows[1].empty);
    EXPECT_TRUE(rows[2].empty) << "a row without a date is a gap, not a point at " << rows[2].x;

    struct Case {
        char const* csv;
        char const* message;
    };
    // In the last case the forced comma leaves the header "when;v;n" as a single field, while
    // "19-Sep-03;3,5;1" splits in two at its decimal comma. That message names the data file and
    // its line, not the description.
    Case const cases[] = {
        {R"({"file": "d.csv", "x": "n", "y": "v", "dates": "labels"})",
         "c.json: series[0].csv.dates: dates as labels need an x column of dates"},
        {R"({"file": "d.csv", "x": "when", "y": "v", "dates": "days"})",
         "c.json: series[0].csv.dates: expected \"time\", \"labels\" or \"years\"; found "
         "'days'"},
        {R"({"file": "long.csv", "x": "when", "y": "v", "dates": "labels"})",
         "c.json: series[0].csv.dates: dates as labels take at most 5000 rows"},
        {R"({"file": "u.csv", "x": "when", "y": "v", "dates": "labels"})",
         "c.json: series[0].csv.dates: dates as labels need the rows in the order of time"},
        {R"({"file": "d.csv", "x": "when", "y": "v", "delimiter": ","})",
         "d.csv:2: 2 fields where the header has 1 (fields separated by commas)"},
    };
    for (Case const& c : cases) {
        // Stays empty when nothing is thrown; no expected text is found in an empty string, so an
        // accepted description fails the check.
        std::string message;
        try {
            parse(std::string(R"({"series": [{"kind": "line", "csv": )") + c.csv + "}]}",
                  dir.path().toStdString());
        } catch (InputError const& e) {
            message = e.what();
        }
        EXPECT_NE(message.find(c.message), std::string::npos) << c.csv << ": " << message;
    }
}

// Scales, the right axis and dates written in the description itself.
TEST(DescriptionParser, ReadsScalesTheRightAxisAndDatesAsText) {
    ChartDescription d =
        parse(R"({"timezone": "Europe/Berlin", "range": {"x": ["2024-03-12", 1.8e9]},
        "axes": [{"edge": "bottom", "scale": "time"}, {"edge": "left", "scale": "log"},
                 {"edge": "right", "range": [0, 500]}],
        "series": [{"kind": "line", "data": [["2024-03-12T14:30:00", 1], ["2024-03-13", 2]]},
                   {"kind": "line", "axis": "right", "data": [1, 2]}],
        "labels": [{"text": "noon", "at": ["2024-03-12T12:00", 1]}]})");
    EXPECT_EQ(d.timezone, "Europe/Berlin");
    EXPECT_EQ(d.axes.at(0).scale, chartplug::AxisScaleKind::Time);
    EXPECT_EQ(d.axes.at(1).scale, chartplug::AxisScaleKind::Log);
    EXPECT_EQ(d.axes.at(2).range, std::make_pair(0.0, 500.0));
    EXPECT_FALSE(d.yRange.has_value()); // a right axis' range is its own
    // 2024-03-12 00:00 in UTC. The time zone above is Europe/Berlin, yet the expected positions
    // carry no offset: dates without one are placed as UTC whatever "timezone" says.
    double const march12 = 1710201600.0;
    // One end of the range is written as a date and the other as a plain number of seconds; both
    // forms may be mixed.
    EXPECT_EQ(d.xRange, std::make_pair(march12, 1.8e9));
    EXPECT_TRUE(d.series.at(0).timeX);
    EXPECT_EQ(d.series.at(0).rows.at(0).x, march12 + 14.5 * 3600);
    EXPECT_EQ(d.series.at(0).rows.at(1).x, march12 + 86400);
    // A series that names no axis belongs to the left one.
    EXPECT_FALSE(d.series.at(0).rightAxis);
    EXPECT_TRUE(d.series.at(1).rightAxis);
    EXPECT_EQ(d.labels.at(0).x, march12 + 12 * 3600);

    struct Case {
        char const* text;
        char const* message;
    };
    Case const cases[] = {
        {R"({"axes": [{"edge": "left", "scale": "ln"}], "series": []})",
         "axes[0].scale: expected \"linear\", \"log\" or \"time\"; found 'ln'"},
        {R"({"timezone": "Mars/Olympus", "series": []})",
         "timezone: unknown time zone 'Mars/Olympus'"},
        {R"({"series": [{"kind": "line", "axis": "middle", "data": [1]}]})",
         "series[0].axis: expected \"left\" or \"right\"; found 'middle'"},
        {R"({"series": [{"kind": "line", "data": [["soon", 1]]}]})",
         "series[0].data[0][0]: expected a number, a date or null, found 'soon'"},
    };
    for (Case const& c : cases) {
        std::string message;
        try {
            parse(c.text);
        } catch (InputError const& e) {
            message = e.what();
        }
        // Searched for rather than compared whole, because the expected texts leave out the
        // leading "c.json: ".
        EXPECT_NE(message.find(c.message), std::string::npos) << c.text << ": " << message;
    }
}

TEST(DescriptionParser, NamesTheFieldOfAWrongValue) {
    struct Case {
        char const* text;
        char const* message;
    };
    // The path runs from the outermost field to the innermost, with array positions counted from
    // 0, down to a single channel in "color[0]". Where the conflict lies between fields, as with
    // 'data' next to 'csv', it stops at the series that holds them. For the uneven grid, the first
    // row sets the width of 2 and the second row is the one named.
    Case const cases[] = {
        {R"({"series": [{"kind": "point", "data": [1], "pointStyles": [{"point": 3}]}]})",
         "c.json: series[0].pointStyles[0].point: point 3 does not exist (the series has 1 rows)"},
        {R"({"series": [{"kind": "point", "grid": {"values": [[1]]}}]})",
         "c.json: series[0]: 'grid' is for contour and contactPoint series"},
        {R"({"series": [{"kind": "contour", "grid": {"values": [[1, 2], [3]]}}]})",
         "c.json: series[0].grid.values[1]: every grid row needs 2 values, this one has 1"},
        {R"({"series": [{"kind": "line", "data": [1], "csv": {"file": "x", "y": "y"}}]})",
         "c.json: series[0]: give only one of 'data', 'csv', 'grid' and 'polylines'"},
        {R"({"series": [{"kind": "line"}]})",
         "c.json: series[0]: the series has no data: give 'data' or 'csv'"},
        {R"({"defaultKind": "default", "series": []})",
         "c.json: defaultKind: the default kind cannot be 'default' itself"},
        {R"({"series": [], "legend": {"position": "centre"}})",
         "c.json: legend.position: unknown legend position 'centre' (expected one of left, "
         "right, top, bottom)"},
        {R"({"series": [], "labels": [{"text": "a", "at": [1, 2], "position": 10}]})",
         "c.json: labels[0].position: a label position code lies in 1..9, not 10"},
        {R"({"series": [], "palette": "rainbow"})",
         "c.json: palette: unknown palette 'rainbow' (expected \"default\", \"okabe-ito\", false "
         "or "
         "an array of colours)"},
        {R"({"series": [], "view": {"zoomLimits": [500, 100]}})",
         "c.json: view.zoomLimits: zoom limits are [min, max] percent with 0 < min <= max"},
        {R"({"series": [], "style": {"titleFont": {"size": -1}}})",
         "c.json: style.titleFont.size: expected a number above 0, found -1"},
        {R"({"series": [{"kind": "line", "color": [300, 0, 0], "data": [1]}]})",
         "c.json: series[0].color[0]: a colour channel must lie in 0..255, not 300"},
    };
    for (Case const& c : cases)
        EXPECT_EQ(failure(c.text), c.message);
}

TEST(DescriptionParser, NamedPalettes) {
    EXPECT_EQ(parse(R"({"series": [], "palette": "okabe-ito"})").palette,
              ChartDescription::okabeItoPalette());
    EXPECT_EQ(parse(R"({"series": [], "palette": "default"})").palette,
              ChartDescription::defaultPalette());
    // Pins an actual colour: the comparisons above only show that a name leads to the same list as
    // the function, and would still hold if that list changed.
    EXPECT_EQ(ChartDescription::okabeItoPalette().front(), Color(0xe6, 0x9f, 0x00));
}

} // namespace
