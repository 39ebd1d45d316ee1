// Tests of chartplug-view's command line: what it accepts and what it refuses.
#include "apps/viewer/ViewerCommandLine.h"
#include "apps/description/DescriptionError.h"

#include <gtest/gtest.h>

using namespace chartplug;

namespace {

TEST(ViewerCommandLineTest, AcceptsAnInputWithOptions) {
    ViewerOptions o = ViewerCommandLine::parse({"--size", "800x600", "c.json", "--plugin", "p.so"});
    EXPECT_FALSE(o.help);
    EXPECT_EQ(o.input, "c.json");
    EXPECT_EQ(o.plugin, "p.so");
    ASSERT_TRUE(o.size.has_value());
    EXPECT_EQ(*o.size, std::make_pair(800, 600));
    EXPECT_TRUE(ViewerCommandLine::parse({"--help"}).help);
}

TEST(ViewerCommandLineTest, RefusesWrongCommandLinesNamingTheFault) {
    struct Case {
        std::vector<std::string> args;
        char const* named;
    } const cases[] = {
        {{}, "no input"},
        {{"a.json", "b.json"}, "more than one input"},
        {{"a.json", "--size", "0x600"}, "--size 0x600"},
        {{"a.json", "--size", "800"}, "--size 800"},
        {{"a.json", "--plugin"}, "--plugin needs a value"},
        {{"a.json", "--zoom"}, "unknown option --zoom"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.named);
        try {
            ViewerCommandLine::parse(c.args);
            ADD_FAILURE() << "accepted";
        } catch (DescriptionError const& e) {
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
        }
    }
}

TEST(ViewerCommandLineTest, UsageListsTheControls) {
    std::string usage = ViewerCommandLine::usage();
    for (char const* control : {"Wheel", "Left drag", "Right drag", "Ctrl+Left click", "R", "F1"})
        EXPECT_NE(usage.find(control), std::string::npos) << control;
}

} // namespace
