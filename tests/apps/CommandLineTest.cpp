// CommandLine: what chartplug-render's arguments mean, in every accepted spelling.
#include "apps/commandline/CommandLine.h"
#include "apps/data/InputError.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

namespace {

using chartplug::CommandLine;
using chartplug::RenderOptions;

// Arguments are given without a program name in front; the first element is already an option or
// the input.
RenderOptions parse(std::vector<std::string> const& args) {
    return CommandLine::parse(args);
}

TEST(CommandLine, ValuesFollowTheOptionOrAnEqualsSign) {
    // Both rows mean the same thing, so one block of checks serves them. The second also moves the
    // input between options and uses the long form of -o.
    std::vector<std::vector<std::string>> const spellings = {
        {"c.json", "-o", "x.png", "--size", "800x500", "--scale", "2.5", "--plugin", "p.so"},
        {"--size=800x500", "--output=x.png", "--scale=2.5", "c.json", "--plugin=p.so"},
    };
    for (auto const& args : spellings) {
        RenderOptions o = parse(args);
        EXPECT_EQ(o.input, "c.json");
        EXPECT_EQ(o.output, "x.png");
        // Asserted rather than expected, because the next line dereferences the optional.
        ASSERT_TRUE(o.size.has_value());
        EXPECT_EQ(*o.size, std::make_pair(800, 500));
        EXPECT_DOUBLE_EQ(o.scale, 2.5);
        EXPECT_EQ(o.plugin, "p.so");
        // A delimiter nobody gave stays unset, which is distinct from any character that could be
        // given.
        EXPECT_FALSE(o.quickPlot.delimiter.has_value());
    }
}

TEST(CommandLine, CsvOptionsAndStandardInput) {
    struct Case {
        std::vector<std::string> args;
        char delimiter;
    };
    // The word tab and a real tab character both give '\t'. The failure messages read args[4], so
    // a new row needs at least five arguments.
    Case const cases[] = {
        {{"d.csv", "-o", "q.png", "--delimiter", ";"}, ';'},
        {{"d.csv", "-o", "q.png", "--delimiter", "tab"}, '\t'},
        {{"d.csv", "-o", "q.png", "--delimiter", "\t"}, '\t'},
        {{"-", "-o", "q.png", "--delimiter=,", "--kind", "bars"}, ','},
    };
    for (Case const& c : cases) {
        RenderOptions o = parse(c.args);
        ASSERT_TRUE(o.quickPlot.delimiter.has_value()) << c.args[4];
        EXPECT_EQ(*o.quickPlot.delimiter, c.delimiter) << c.args[4];
    }
    RenderOptions stdinput = parse({"-", "-o", "q.png", "--kind", "points", "--title", "T"});
    EXPECT_TRUE(stdinput.readsStandardInput());
    EXPECT_EQ(stdinput.quickPlot.title, std::wstring(L"T"));
    EXPECT_EQ(stdinput.quickPlot.kind, chartplug::SeriesKindCode::Point);
}

// The column lists add up over repeated options and commas; names stay as given.
TEST(CommandLine, ColumnChoice) {
    // "Open, High" is split at the comma and loses the space after it, then --y=5 appends to the
    // list instead of replacing it. The 5 remains text here.
    RenderOptions o = parse({"d.tsv", "-o", "q.png", "--x", "Date", "--y", "Open, High", "--y=5",
                             "--right", "Volume", "--logy"});
    EXPECT_EQ(o.quickPlot.x, std::string("Date"));
    EXPECT_EQ(o.quickPlot.y, (std::vector<std::string>{"Open", "High", "5"}));
    EXPECT_EQ(o.quickPlot.right, (std::vector<std::string>{"Volume"}));
    EXPECT_FALSE(o.quickPlot.logX);
    EXPECT_TRUE(o.quickPlot.logY);
    // --y was given twice but is listed once, and -o is not among the data-only options.
    EXPECT_EQ(o.quickPlot.dataOnlyOptionsGiven(),
              (std::vector<std::string>{"--x", "--y", "--right", "--logy"}));
}

TEST(CommandLine, HelpAndVersionNeedNothingElse) {
    EXPECT_TRUE(parse({"--help"}).help);
    EXPECT_TRUE(parse({"-h"}).help);
    EXPECT_TRUE(parse({"--version"}).version);
    // rfind with position 0 can match only at the very start, so this is a "starts with" test that
    // leaves the version itself open.
    EXPECT_EQ(CommandLine::versionText().rfind("chartplug-render ", 0), 0u);
}

TEST(CommandLine, AScaleIsReadWithADecimalPointInAnyLocale) {
    // German uses a decimal comma, so a locale-dependent strtod would stop at the point and read
    // 1.5 as 1.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "no German locale on this machine";
    RenderOptions o = parse({"c.json", "-o", "x.png", "--scale", "1.5"});
    // The locale belongs to the whole process, so it is put back for the tests that run after this
    // one.
    std::setlocale(LC_ALL, "C");
    EXPECT_DOUBLE_EQ(o.scale, 1.5);
}

TEST(CommandLine, ErrorsNameTheProgramAndTheOption) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // Each message is a fragment to be found anywhere in the text. Note that 11 is refused as too
    // large, that nan is refused although strtod would accept it, and that a repeated -o is
    // reported as --output.
    Case const cases[] = {
        {{"c.json", "-o", "x.png", "--size"}, "missing value after '--size'"},
        {{"c.json", "-o", "x.png", "--sizes=1x1"}, "unknown option --sizes"},
        {{"c.json", "-o", "x.png", "--scale", "11"}, "--scale 11: expected a number above 0"},
        {{"c.json", "-o", "x.png", "--scale", "nan"}, "--scale nan: expected a number above 0"},
        {{"c.json"}, "no output given (-o)"},
        {{"-o", "x.png"}, "no input file given"},
        {{"--gallery", "in", "c.json", "-o", "out"}, "--gallery takes the input folder"},
        {{"c.json", "-o", "x.png", "--kind", "area"}, "--kind area: expected line, points or bars"},
        {{"c.json", "-o", "x.png", "--size", "9x9", "--size=8x8"}, "--size given more than once"},
        {{"c.json", "-o", "x.png", "-o", "y.png"}, "--output given more than once"},
        {{"d.csv", "-o", "x.png", "--y", "a,,b"}, "--y a,,b: an empty column name"},
        {{"d.csv", "-o", "x.png", "--x="}, "--x needs a column"},
        {{"--gallery", "in", "-o", "out", "--y", "a"}, "--y is for data files"},
        {{"-z", "c.json"}, "unknown option -z"},
    };
    for (Case const& c : cases) {
        try {
            parse(c.args);
            // Reached only when parse returns without throwing; the failure is recorded and the
            // loop goes on to the next row.
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (chartplug::InputError const& e) {
            std::string what = e.what();
            EXPECT_EQ(what.rfind("chartplug-render: ", 0), 0u) << what;
            EXPECT_NE(what.find(c.message), std::string::npos) << what;
        }
    }
}

} // namespace
