// Tests of chartplug-view's command line: what it accepts and what it refuses.
#include "apps/viewer/ViewerCommandLine.h"
#include "apps/data/InputError.h"

#include <gtest/gtest.h>

using namespace chartplug;

namespace {

// An option with a value takes the argument after it, so c.json, standing between two such pairs,
// is left over as the input. --help and --version parse without an input, although an empty
// command line is refused further down.
TEST(ViewerCommandLineTest, AcceptsAnInputWithOptions) {
    ViewerOptions o = ViewerCommandLine::parse({"--size", "800x600", "c.json", "--plugin", "p.so"});
    EXPECT_FALSE(o.help);
    EXPECT_EQ(o.input, "c.json");
    EXPECT_EQ(o.plugin, "p.so");
    // ASSERT ends the test here when no size was set, since the next line dereferences the
    // optional.
    ASSERT_TRUE(o.size.has_value());
    EXPECT_EQ(*o.size, std::make_pair(800, 600));
    EXPECT_TRUE(ViewerCommandLine::parse({"--help"}).help);
    EXPECT_TRUE(ViewerCommandLine::parse({"--version"}).version);
}

TEST(ViewerCommandLineTest, TakesExportAndWatchAndHandsQtItsOwnOptions) {
    ViewerOptions e = ViewerCommandLine::parse({"c.csv", "--export", "out.svg"});
    EXPECT_EQ(e.exportPath, "out.svg");
    EXPECT_FALSE(e.watch);
    // Qt would take --plugin for its own -plugin: only Qt's options go to the application.
    ViewerOptions w = ViewerCommandLine::parse(
        {"-platform", "offscreen", "--watch", "c.json", "--plugin", "p.so", "-reverse"});
    EXPECT_TRUE(w.watch);
    EXPECT_EQ(w.input, "c.json");
    EXPECT_EQ(w.plugin, "p.so");
    // offscreen follows -platform as its value and must not be counted as the input, while
    // -reverse stands alone. The order given is kept, so each value still follows its option.
    EXPECT_EQ(w.qtArguments, (std::vector<std::string>{"-platform", "offscreen", "-reverse"}));
}

// The literal character, a word such as tab or comma, and the --delimiter=comma form must all end
// as one char. The third case also shows a lone - passing as an input, not as an unknown option.
TEST(ViewerCommandLineTest, TakesTheQuickPlotOptionsTheRendererTakes) {
    struct Case {
        std::vector<std::string> args;
        char delimiter;
    } const cases[] = {
        {{"d.csv", "--delimiter", ";"}, ';'},
        {{"d.csv", "--delimiter", "tab"}, '\t'},
        {{"--delimiter=comma", "-"}, ','},
        {{"d.CSV", "--delimiter", "\t", "--export", "d.png"}, '\t'},
    };
    for (Case const& c : cases) {
        ViewerOptions o = ViewerCommandLine::parse(c.args);
        ASSERT_TRUE(o.quickPlot.delimiter.has_value()) << c.args[0];
        EXPECT_EQ(*o.quickPlot.delimiter, c.delimiter) << c.args[0];
    }
    // Without the option the optional stays empty, so a delimiter that was given can be told from
    // one that was not.
    EXPECT_FALSE(ViewerCommandLine::parse({"d.csv"}).quickPlot.delimiter.has_value());
    // --x keeps its text, so 2 arrives as a string and not as a number. --y is split at the comma
    // into a list in the order given.
    ViewerOptions columns = ViewerCommandLine::parse({"d.txt", "--x", "2", "--y", "Close,Open"});
    EXPECT_EQ(columns.quickPlot.x, std::string("2"));
    EXPECT_EQ(columns.quickPlot.y, (std::vector<std::string>{"Close", "Open"}));
}

// The text in named has to occur somewhere in the message, so wording around it may change freely.
// The case for | includes the program's name and so fixes the start of the message too.
TEST(ViewerCommandLineTest, RefusesWrongCommandLinesNamingTheFault) {
    struct Case {
        std::vector<std::string> args;
        char const* named;
    } const cases[] = {
        {{}, "no input"},
        {{"a.json", "b.json"}, "more than one input"},
        {{"a.json", "--size", "0x600"}, "--size 0x600"},
        {{"a.json", "--size", "800"}, "--size 800"},
        {{"a.json", "--plugin"}, "missing value after '--plugin'"},
        {{"a.json", "--zoom"}, "unknown option --zoom"},
        {{"a.json", "--export"}, "missing value after '--export'"},
        {{"a.json", "--export", ""}, "--export needs a file name"},
        {{"a.json", "--export", "a.png", "--export", "b.png"}, "--export given more than once"},
        {{"a.json", "--watch", "--export", "a.png"}, "--watch and --export exclude each other"},
        {{"a.csv", "--delimiter", "|"},
         "chartplug-view: --delimiter |: expected ',', ';', tab or space"},
        {{"a.csv", "--delimiter"}, "missing value after '--delimiter'"},
        {{"a.csv", "--delimiter", ";", "--delimiter", ","}, "--delimiter given more than once"},
        {{"-", "--watch"}, "--watch follows a file"},
        {{"a.csv", "--kind", "area"}, "--kind area: expected line, points or bars"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.named);
        try {
            ViewerCommandLine::parse(c.args);
            // Reached only when parse() returned without throwing. ADD_FAILURE records that and
            // lets the loop go on to the remaining cases.
            ADD_FAILURE() << "accepted";
        } catch (InputError const& e) {
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
        }
    }
}

TEST(ViewerCommandLineTest, UsageListsTheControls) {
    std::string usage = ViewerCommandLine::usage();
    EXPECT_NE(usage.find("--delimiter C"), std::string::npos);
    for (char const* control : {"Wheel", "Left drag", "Right drag", "Ctrl+Left click", "R", "F1"})
        EXPECT_NE(usage.find(control), std::string::npos) << control;
}

} // namespace
