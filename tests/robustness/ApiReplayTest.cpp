// ApiReplayTest: the fuzz corpus and every minimised fuzz finding, replayed as host calls.
#include "RobustnessSupport.h"
#include "fuzz/ApiSequence.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using robustness::readCorpus;
using robustness::replayApi;

// The corpus is the fuzzer's coverage: every input must keep the interfaces' promises
// (the sequence reports a broken one as a failure) and come back without a crash, a
// sanitizer report (in the sanitizer build) or an exception other than bad_any_cast from
// loadSeries.
TEST(ApiReplay, EveryCorpusInputKeepsThePromises) {
    std::vector<robustness::CorpusFile> corpus = readCorpus("fuzz/corpus/api");
    ASSERT_FALSE(corpus.empty()) << "no corpus under fuzz/corpus/api";
    std::size_t draws = 0;
    for (robustness::CorpusFile const& input : corpus) {
        SCOPED_TRACE(input.name);
        draws += replayApi(input.bytes).drawCalls;
    }
    // The seeds lay out and paint real graphs; a corpus that draws nothing tests nothing.
    EXPECT_GT(draws, 1000u);
}

// Minimised fuzz findings, each replayed through the same decoder. They are kept with what
// went wrong, so that the sanitizer build shows a return of the fault at once.
struct Finding {
    char const* name;
    char const* what;
    char const* input;
    int paints;
};

// Failure messages name the case, not its bytes.
void PrintTo(Finding const& c, std::ostream* os) {
    *os << c.name;
}

class ApiFindingTest : public ::testing::TestWithParam<Finding> {};

TEST_P(ApiFindingTest, ReplaysCleanly) {
    Finding const& f = GetParam();
    SCOPED_TRACE(f.what);
    chartplug::ApiSequence::Outcome outcome = replayApi(robustness::fromHex(f.input));
    EXPECT_EQ(outcome.paints, f.paints);
}

INSTANTIATE_TEST_SUITE_P(
    Fuzz, ApiFindingTest,
    ::testing::Values(
        // A point series mapped to ~1e27 device units: the Qt backend's hairline
        // rasterizer opened a one-column run there and converted its column to int
        // (overflow).
        Finding{"hairlineRunFarOutside", "float-to-int overflow in the hairline run",
                "fff50000012d000ba9a9a9a9040b0401a90ba900220ba94d696e28a9a9a9ff0b040b040101a9a9"
                "00220b0b",
                1},
        // Lines going up and left of the image origin: the rasterizer shifted negative
        // fixed-point values left (undefined before C++20).
        Finding{"hairlineLeftOfOrigin", "left shift of a negative value",
                "0100f3000000000000000100000001e006010100000280000001e00b00000b079701013200000b"
                "0301050601000100010001040b00000001e00b00000b",
                1},
        Finding{"hairlineAboveOrigin", "left shift of a negative value (axis lines)",
                "010100004d696e674d6564756d000000000001b9040a0104fc0b000001040a01040b0b", 1}),
    [](auto const& info) { return std::string(info.param.name); });

} // namespace
