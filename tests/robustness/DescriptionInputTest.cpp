// DescriptionInputTest: bad chart descriptions and data files through the apps' loader.
// Needs chartplug-apps-core linked in (tests/CMakeExtra.cmake defines the macro then).
#ifdef CHARTPLUG_HAVE_APPS_CORE

#include "RobustnessSupport.h"
#include "apps/chart/ContourTracer.h"
#include "apps/chart/ModelBuilder.h"
#include "apps/chart/RangeCalculator.h"
#include "apps/data/InputError.h"
#include "apps/description/DescriptionParser.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

using chartplug::DescriptionParser;
using chartplug::InputError;

/// What the description fuzzer does with one input: parse, lay out the model, derive the
/// ranges. Only InputError may come out.
void load(std::string const& text, std::string const& baseDir) {
    chartplug::ChartDescription d = DescriptionParser::parseText(text, "input.json", baseDir);
    chartplug::ContourTracer::traceGrids(d);
    chartplug::ModelLayout layout = chartplug::ModelBuilder::build(d);
    chartplug::RangeCalculator::compute(d, layout);
}

std::string messageOf(std::string const& text) {
    try {
        load(text, "/");
    } catch (InputError const& e) {
        return e.what();
    }
    return std::string();
}

// Data files that are not regular files were read without end (/dev/zero: until memory ran
// out) or blocked for ever (a FIFO with no writer). They are refused up front, naming the
// file, like a missing one.
TEST(DescriptionInput, DevicesAndPipesAsDataFilesAreRefused) {
    std::filesystem::path const fifo =
        std::filesystem::temp_directory_path() / ("chartplug-fifo-" + std::to_string(getpid()));
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::string const cases[] = {
        R"({"series": [{"kind": "line", "csv": {"file": "/dev/zero", "y": "v"}}]})",
        R"({"series": [{"kind": "contour", "grid": {"file": "/dev/urandom"}}]})",
        R"({"series": [{"kind": "line", "csv": {"file": ")" + fifo.string() + R"(", "y": "v"}}]})",
    };
    for (std::string const& text : cases) {
        SCOPED_TRACE(text);
        std::string const message = messageOf(text);
        EXPECT_NE(message.find("not a regular file"), std::string::npos) << message;
    }
    EXPECT_THROW(DescriptionParser::parseFile("/dev/zero"), InputError);
    std::filesystem::remove(fifo);
}

// The corpus is the description fuzzer's coverage: every input parses, or fails with a
// InputError and nothing else (any other exception fails the test).
TEST(DescriptionInput, EveryCorpusInputParsesOrFailsWithItsMessage) {
    std::vector<robustness::CorpusFile> corpus = robustness::readCorpus("fuzz/corpus/description");
    ASSERT_FALSE(corpus.empty()) << "no corpus under fuzz/corpus/description";
    std::string const dataDir = (robustness::sourceDir() / "fuzz").string();
    int parsed = 0;
    for (robustness::CorpusFile const& input : corpus) {
        SCOPED_TRACE(input.name);
        try {
            load(std::string(input.bytes.begin(), input.bytes.end()), dataDir);
            ++parsed;
        } catch (InputError const& e) {
            EXPECT_NE(std::string(e.what()), std::string());
        }
    }
    // The seeds include every example: a corpus where nothing parses tests only errors.
    EXPECT_GT(parsed, 10);
}

} // namespace

#endif // CHARTPLUG_HAVE_APPS_CORE
