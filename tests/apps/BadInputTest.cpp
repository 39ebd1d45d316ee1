// Bad input to chartplug-render: a message naming the place, exit status 2, no output file.
#include "RenderProcess.h"

#include <gtest/gtest.h>

#include <QFile>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using chartplug::test::runRender;
using chartplug::test::Scratch;

// Runs the renderer on unusable descriptions, data files and command lines and checks how it
// refuses them. The rows of cases() become one test each, named by caseName; the test body lays a
// row's files out in a new Scratch folder, calls runRender there and looks at the exit status,
// stderr and the output folder. Two plain tests at the end cover what a row cannot express: an
// output file that exists beforehand, and a gallery mixing good and bad charts. GoodChart is the
// valid description for rows whose error lies on the command line.
QByteArray const GoodChart = R"({"series": [{"kind": "line", "data": [[0, 1], [1, 2]]}]})";

// One row of the table. The rows are brace-initialised by position, so a field that is added or
// moved here changes the meaning of each row below.
struct BadInputCase {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // ASCII letters, digits and underscores; GoogleTest stops the program on other names.
    char const* name;
    // Pairs of a path relative to the scratch folder and its content. A path ending in "/x" is a
    // marker: its folder is made, but no file is written. The list stays empty when the case needs
    // nothing on disk.
    std::vector<std::pair<QString, QByteArray>> files;
    QStringList arguments; // the output is always out/chart.png unless the case names one
    // A part of the expected stderr, not the whole of it. A row may stop early, as "bad.json:1:1:
    // malformed JSON" does, to leave the rest of the wording free.
    std::string message;
};

// Test names and failure messages show the case's name, not its bytes.
void PrintTo(BadInputCase const& c, std::ostream* os) {
    *os << c.name;
}

// Reads the body up to its terminating null, so a description holding a null byte cannot be passed
// this way.
QByteArray chart(char const* body) {
    return QByteArray(body);
}

// The rows are built on the first call, which GoogleTest makes while it registers the
// parameterized tests in main. GoodChart is initialised by then, so rows can copy it.
std::vector<BadInputCase> const& cases() {
    static std::vector<BadInputCase> const all = {
        {"MissingFile", {}, {"nothere.json"}, "nothere.json: no such file"},
        {"FolderGivenAsFile", {{"adir.json/x", ""}}, {"adir.json"}, "adir.json: is a folder"},
        {"SyntaxError",
         {{"bad.json", "{\n  \"series\": [\n    {\"kind\": \"line\",, }\n  ]\n}\n"}},
         {"bad.json"},
         "bad.json:3:21: malformed JSON: syntax error"},
        {"EmptyFile", {{"bad.json", ""}}, {"bad.json"}, "bad.json:1:1: malformed JSON"},
        {"NumberOverflow",
         {{"bad.json", "{\"series\": [{\"kind\": \"line\",\n \"data\": [[1, 1e999]]}]}"}},
         {"bad.json"},
         "bad.json:2:15: malformed JSON: number overflow"},
        {"NotAnObject",
         {{"bad.json", "[1, 2]"}},
         {"bad.json"},
         "bad.json: the description must be a JSON object"},
        {"NoSeries", {{"bad.json", "{}"}}, {"bad.json"}, "bad.json: the field 'series' is missing"},
        {"UnknownSeriesKind",
         {{"bad.json", chart(R"({"series": [{"kind": "lines", "data": [1]}]})")}},
         {"bad.json"},
         "bad.json: series[0].kind: unknown series kind 'lines' (expected one of point, line"},
        {"UnknownAxisEdge",
         {{"bad.json", chart(R"({"axes": [{"edge": "middle"}], "series": []})")}},
         {"bad.json"},
         "bad.json: axes[0].edge: unknown axis edge 'middle'"},
        {"SecondAxisOnAnEdge",
         {{"bad.json", chart(R"({"axes": [{"edge": "left"}, {"edge": "left"}], "series": []})")}},
         {"bad.json"},
         "bad.json: axes[1].edge: a second axis on the same edge"},
        {"WrongType",
         {{"bad.json", chart(R"({"series": [{"kind": "line", "name": 5, "data": [1]}]})")}},
         {"bad.json"},
         "bad.json: series[0].name: expected a string, found number 5"},
        {"WrongRowShape",
         {{"bad.json", chart(R"({"series": [{"kind": "line", "data": [1, "two"]}]})")}},
         {"bad.json"},
         "bad.json: series[0].data[1]: a data row is y, [x, y]"},
        {"UnknownField",
         {{"bad.json", chart(R"({"series": [{"kind": "line", "colour": "red", "data": [1]}]})")}},
         {"bad.json"},
         "bad.json: series[0]: unknown field 'colour'"},
        {"BadColour",
         {{"bad.json",
           chart(R"({"series": [{"kind": "line", "color": "blurple", "data": [1]}]})")}},
         {"bad.json"},
         "bad.json: series[0].color: 'blurple' is not a colour"},
        {"NegativeSize",
         {{"bad.json", chart(R"({"size": [-5, 100], "series": []})")}},
         {"bad.json"},
         "bad.json: size[0]: a side of the image must lie in 1..10000, not -5"},
        {"HugeSize",
         {{"bad.json", chart(R"({"size": {"width": 100, "height": 20000}, "series": []})")}},
         {"bad.json"},
         "bad.json: size.height: a side of the image must lie in 1..10000, not 20000"},
        {"FractionalSize",
         {{"bad.json", chart(R"({"size": [640, 480.5], "series": []})")}},
         {"bad.json"},
         "bad.json: size[1]: expected a whole number, found 480.5"},
        {"CommandLineSizeZero",
         {{"good.json", GoodChart}},
         {"good.json", "--size", "0x10"},
         "--size 0x10: width and height must be whole numbers in 1..10000"},
        {"CommandLineSizeMalformed",
         {{"good.json", GoodChart}},
         {"good.json", "--size", "640"},
         "--size 640: expected WIDTHxHEIGHT"},
        {"EmptyRange",
         {{"bad.json", chart(R"({"range": {"x": [5, 5]}, "series": []})")}},
         {"bad.json"},
         "bad.json: range.x: the range is empty: minimum and maximum are both 5"},
        {"ReversedRange",
         {{"bad.json", chart(R"({"range": {"y": [3, 1]}, "series": []})")}},
         {"bad.json"},
         "bad.json: range.y: the range is reversed"},
        {"ReversedAxisRange",
         {{"bad.json", chart(R"({"axes": [{"edge": "left", "range": [9, 2]}], "series": []})")}},
         {"bad.json"},
         "bad.json: axes[0].range: the range is reversed"},
        {"ConflictingAxisRange",
         {{"bad.json", chart(R"({"range": {"x": [0, 1]},
                                 "axes": [{"edge": "top", "range": [0, 2]}], "series": []})")}},
         {"bad.json"},
         "bad.json: axes[0].range: the range differs from the chart's range.x"},
        {"NegativeStep",
         {{"bad.json", chart(R"({"axes": [{"edge": "left", "majorStep": -1}], "series": []})")}},
         {"bad.json"},
         "bad.json: axes[0].majorStep: expected a number above 0, found -1"},
        {"ZeroZoom",
         {{"bad.json", chart(R"({"series": [], "view": {"zoom": [0, 1]}})")}},
         {"bad.json"},
         "bad.json: view.zoom[0]: expected a number above 0, found 0"},
        {"UnknownLocale",
         {{"bad.json", chart(R"({"locale": "xx_YY", "series": []})")}},
         {"bad.json"},
         "bad.json: locale: unknown locale 'xx_YY'"},
        {"BadCsvNumber",
         {{"data.csv", "x,y\n1,2\n2,abc\n"},
          {"bad.json",
           chart(
               R"({"series": [{"kind": "line", "csv": {"file": "data.csv", "x": "x", "y": "y"}}]})")}},
         {"bad.json"},
         "data.csv:3: column 'y': 'abc' is not a number"},
        {"MissingCsvColumn",
         {{"data.csv", "x,y\n1,2\n"},
          {"bad.json",
           chart(R"({"series": [{"kind": "line", "csv": {"file": "data.csv", "y": "z"}}]})")}},
         {"bad.json"},
         "bad.json: series[0].csv.y: no column 'z' in data.csv (columns: x, y)"},
        {"MissingCsvFile",
         {{"bad.json",
           chart(R"({"series": [{"kind": "line", "csv": {"file": "missing.csv", "y": "y"}}]})")}},
         {"bad.json"},
         "missing.csv: no such file"},
        {"UnclosedCsvQuote",
         {{"data.csv", "x,y\n1,\"2\n"},
          {"bad.json",
           chart(R"({"series": [{"kind": "line", "csv": {"file": "data.csv", "y": "y"}}]})")}},
         {"bad.json"},
         "data.csv:2: a quoted field is not closed"},
        {"RaggedGrid",
         {{"grid.csv", "1,2,3\n4,5\n"},
          {"bad.json",
           chart(R"({"series": [{"kind": "contour", "grid": {"file": "grid.csv"}}]})")}},
         {"bad.json"},
         "grid.csv:2: 2 fields where the first row has 3"},
        {"RaggedCsvRow",
         {{"data.csv", "x,y\n1,2\n2,3,4\n"},
          {"bad.json",
           chart(R"({"series": [{"kind": "line", "csv": {"file": "data.csv", "y": "y"}}]})")}},
         {"bad.json"},
         "data.csv:3: 3 fields where the header has 2"},
        {"CsvWithoutHeader",
         {{"data.csv", "1,2\n2,3\n"},
          {"bad.json",
           chart(R"({"series": [{"kind": "line", "csv": {"file": "data.csv", "y": "y"}}]})")}},
         {"bad.json"},
         "data.csv:1: the first line holds values, not column names"},
        {"UnknownCsvDelimiter",
         {{"data.csv", "x,y\n1,2\n"}, {"bad.json", chart(R"({"series": [{"kind": "line",
                                 "csv": {"file": "data.csv", "y": "y", "delimiter": "|"}}]})")}},
         {"bad.json"},
         "bad.json: series[0].csv.delimiter: the delimiter is \",\", \";\", \"tab\" or \"space\"; "
         "found '|'"},
        {"UnknownGapsMode",
         {{"bad.json", chart(R"({"series": [{"kind": "line", "data": [1, null, 2],
                                 "gaps": "skip"}]})")}},
         {"bad.json"},
         "bad.json: series[0].gaps: expected \"break\" or \"join\"; found 'skip'"},
        {"LevelsWithoutGrid",
         {{"bad.json", chart(R"({"series": [{"kind": "contour", "levels": [1],
                                             "polylines": [[[0, 0], [1, 1]]]}]})")}},
         {"bad.json"},
         "bad.json: series[0]: contour levels need a 'grid'"},
        {"ErrorsOnALine",
         {{"bad.json", chart(R"({"series": [{"kind": "line", "data": [1, 2], "errors": [1]}]})")}},
         {"bad.json"},
         "bad.json: series[0].errors: error bars are drawn for point series only"},
        {"ErrorsOnTwoSeries",
         {{"bad.json", chart(R"({"series": [{"kind": "point", "data": [1], "errors": [1]},
                                            {"kind": "point", "data": [2], "errors": [1]}]})")}},
         {"bad.json"},
         "bad.json: series[1].errors: only one series may carry errors"},
        {"SelectedPointMissing",
         {{"bad.json", chart(R"({"series": [{"kind": "point", "data": [1], "selected": [7]}]})")}},
         {"bad.json"},
         "bad.json: series[0].selected[0]: point 7 does not exist (the series has 1 rows)"},
        {"QuickPlotBadX",
         {{"data.csv", "year,v\n1990,1\nabc,2\n"}},
         {"data.csv", "--kind", "points"},
         "data.csv:3: column 'year': 'abc' is not a number"},
        {"QuickPlotOneColumn",
         {{"data.csv", "year\n1990\n"}},
         {"data.csv"},
         "data.csv: a quick plot needs an x column and at least one value column"},
        {"QuickPlotRaggedRow",
         {{"data.csv", "year,a,b\n1990,1,2\n1991,3\n"}},
         {"data.csv"},
         "data.csv:3: 2 fields where the header has 3"},
        {"QuickPlotWrongDelimiterGiven",
         {{"data.csv", "year;v\n1990;1\n"}},
         {"data.csv", "--delimiter", ","},
         "data.csv: a quick plot needs an x column and at least one value column (found one "
         "column; fields separated by commas, see --delimiter)"},
        {"QuickPlotDateColumnWithANumber",
         {{"data.csv", "day,v\n2020-01-01,1\n2020,2\n"}},
         {"data.csv"},
         "data.csv:3: column 'day': '2020' is not a date"},
        {"UnknownDelimiterOption",
         {{"data.csv", "x,y\n1,2\n"}},
         {"data.csv", "--delimiter", "|"},
         "--delimiter |: expected ',', ';', tab or space"},
        {"KindForJson",
         {{"good.json", GoodChart}},
         {"good.json", "--kind", "bars"},
         "good.json: --kind is for data files; this is a chart description"},
        {"UnknownKindOption",
         {{"data.csv", "x,y\n1,2\n"}},
         {"data.csv", "--kind", "pie"},
         "--kind pie: expected line, points or bars"},
        {"MissingPlugin",
         {{"good.json", GoodChart}},
         {"good.json", "--plugin", "no-such-folder/libchartplug.so"},
         "no-such-folder/libchartplug.so: no plug-in at this path (given by --plugin)"},
        {"PluginNotALibrary",
         {{"good.json", GoodChart}, {"fake.so", "not a library"}},
         {"good.json", "--plugin", "fake.so"},
         "fake.so: cannot load the plug-in"},
        {"PluginWithoutGetGraph",
         {{"good.json", GoodChart}},
         {"good.json", "--plugin", CHARTPLUG_HOST_LIBRARY_PATH},
         "not a chartplug plug-in (it exports no GetGraph)"},
        {"UnknownOutputFormat",
         {{"good.json", GoodChart}},
         {"good.json", "-o", "out/chart.gif"},
         "out/chart.gif: unknown output format"},
        {"OutputFolderMissing",
         {{"good.json", GoodChart}},
         {"good.json", "-o", "nofolder/chart.png"},
         "nofolder/chart.png: cannot write the file"},
        {"UnknownOption",
         {{"good.json", GoodChart}},
         {"good.json", "--frobnicate"},
         "unknown option --frobnicate"},
        {"NoOutput", {{"good.json", GoodChart}}, {"good.json", "-o"}, "missing value after '-o'"},
        {"UnknownShortOption",
         {{"good.json", GoodChart}},
         {"good.json", "-q"},
         "unknown option -q"},
        {"TwoInputs",
         {{"a.json", GoodChart}, {"b.json", GoodChart}},
         {"a.json", "b.json"},
         "more than one input given (a.json, b.json)"},
        {"ScaleZero",
         {{"good.json", GoodChart}},
         {"good.json", "--scale", "0"},
         "--scale 0: expected a number above 0 and at most 10"},
        {"ScaleWithComma",
         {{"good.json", GoodChart}},
         {"good.json", "--scale=1,5"},
         "--scale 1,5: expected a number"},
        {"ScaledPastTheLargestImage",
         {{"good.json", GoodChart}},
         {"good.json", "--size", "4000x3000", "--scale", "3"},
         "--scale 3: the 4000x3000 chart would exceed 10000 pixels a side"},
        {"DelimiterForJson",
         {{"good.json", GoodChart}},
         {"good.json", "--delimiter", ";"},
         "good.json: --delimiter is for data files"},
        {"GalleryNotAFolder", {}, {"--gallery", "nothere"}, "nothere: not a folder"},
    };
    return all;
}

// Has no state of its own; it gives the parameterized test its suite name and GetParam().
class BadInput : public ::testing::TestWithParam<BadInputCase> {};

// Runs once for each row, each time in a scratch folder of its own, so files of one case cannot
// reach another.
TEST_P(BadInput, NamesThePlaceExitsWithTwoAndWritesNothing) {
    BadInputCase const& c = GetParam();
    Scratch scratch;
    // The default output path lies in this folder. Without it the rows would meet a missing output
    // folder as well as their own error, and the check at the end would pass for nothing, since a
    // folder that does not exist lists as empty.
    QDir().mkpath(scratch.path("out"));
    for (auto const& [name, content] : c.files) {
        // Makes the parent of each file first. For "adir.json/x" that parent is itself the point:
        // a folder named adir.json, which the case then passes as its input.
        QDir().mkpath(QFileInfo(scratch.path(name)).path());
        if (!name.endsWith(QLatin1String("/x")))
            scratch.write(name, content);
    }
    // The row is shared and constant, so the output option is added to a copy.
    QStringList args = c.arguments;
    // Looks for an argument that is exactly "-o". The NoOutput row relies on this: its bare "-o"
    // must stay the last argument, or the renderer would find a value after it.
    if (!args.contains(QStringLiteral("-o")))
        args << QStringLiteral("-o") << QStringLiteral("out/chart.png");

    // The scratch folder goes along as the place to run in, so the rows can use relative names and
    // expect the same short names in the messages.
    chartplug::test::RenderResult r = runRender(args, scratch.path(""));

    // The status is 2 for bad descriptions, bad data and bad options alike; stderr is printed on
    // failure because it tells which error was met instead.
    EXPECT_EQ(r.exitCode, 2) << r.err;
    // A substring search, since some messages hold a part the table does not spell out.
    // PluginWithoutGetGraph, for one, leaves out the library's path, which depends on the build.
    EXPECT_NE(r.err.find(c.message), std::string::npos) << "stderr: " << r.err;
    // Hidden entries are listed too, so that a temporary file with a leading dot counts as output
    // left behind. The "." and ".." entries are excluded because they would make the list
    // non-empty in each run.
    EXPECT_EQ(
        QDir(scratch.path("out")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        QStringList())
        << "something was left in the output folder";
}

// Replaces GoogleTest's running numbers by the row's name, so that inserting a row does not rename
// the tests after it and a single case can be picked with a filter.
std::string caseName(::testing::TestParamInfo<BadInputCase> const& info) {
    return info.param.name;
}

// The first row, for example, runs as
// Table/BadInput.NamesThePlaceExitsWithTwoAndWritesNothing/MissingFile.
INSTANTIATE_TEST_SUITE_P(Table, BadInput, ::testing::ValuesIn(cases()), caseName);

// A failed run must not truncate or replace the target, which would lose the user's last good
// image.
TEST(BadInputOutput, AnExistingOutputFileIsLeftAsItWas) {
    Scratch scratch;
    scratch.write("bad.json", "{\"series\": [{\"kind\": \"lines\"}]}");
    // The returned path is kept for reading the file back; the renderer gets the same file by its
    // relative name.
    QString out = scratch.write("chart.png", "old content");
    chartplug::test::RenderResult r = runRender({"bad.json", "-o", "chart.png"}, scratch.path(""));
    EXPECT_EQ(r.exitCode, 2);
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("old content"));
    // Exactly the two files written above may remain, so a temporary file left beside the output
    // fails the test even when the old content survives.
    EXPECT_EQ(scratch.entries(), QStringList({"bad.json", "chart.png"}));
}

// One bad description neither stops the gallery nor goes unnoticed in the exit status.
TEST(BadInputOutput, AGalleryRendersTheGoodChartsAndReportsTheBadOnes) {
    Scratch scratch;
    // The input folder is created here but "out" is not: the gallery run has to make it.
    QDir().mkpath(scratch.path("in"));
    scratch.write("in/a-good.json", GoodChart);
    // By name the bad chart sits between two good ones, so c-good.png shows that work goes on
    // after an error, not just that it was done before one.
    scratch.write("in/b-bad.json", "{\"series\": 3}");
    scratch.write("in/c-good.json", GoodChart);
    chartplug::test::RenderResult r = runRender({"--gallery", "in", "-o", "out"}, scratch.path(""));
    // The status is 2 although two of the three charts were written, so a script can tell that the
    // gallery is incomplete.
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("b-bad.json: series: expected an array, found number 3"),
              std::string::npos)
        << r.err;
    // An exact comparison: stdout holds one line for each image written, in name order, and
    // nothing about the bad chart, which is reported on stderr.
    EXPECT_EQ(r.out, "out/a-good.png\nout/c-good.png\n");
    // QDir sorts by name by default, so the list can be compared as it stands.
    EXPECT_EQ(QDir(scratch.path("out")).entryList(QDir::Files),
              QStringList({"a-good.png", "c-good.png"}));
}

} // namespace
