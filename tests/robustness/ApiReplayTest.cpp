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
                "010100004d696e674d6564756d000000000001b9040a0104fc0b000001040a01040b0b", 1},
        // Fixed axis steps giving thousands of labelled ticks: a paint of ~8,000 draw calls
        // into the recording backend, 0.4 s of processor time under the sanitizers, was
        // counted as a hang on the wall clock of a busy machine (2.4 s). Paints are now
        // timed in processor time; the input stays as the most expensive paint known.
        Finding{"thousandsOfAxisTicks", "a slow paint on a busy machine",
                "01000000f3f53200008001000000000001c81f010001000e000000200a0101260a0201040a03"
                "555555555555555555555555515563706f7055555555555555555555ffffff06550355000104"
                "010049534f313038fefefb2afeff010401000002800000019b0b00b50002100100cc0a83010c"
                "0a99cc0a83810c2ad2fefcfb31fbfe73666e742d7461626c6d01e0c4363129ffffff26040404"
                "0404040404c8c8c8c8c8c8c8c8c8c8c8c8c8c8c8c8c8c8c8c8c8c8c8c8c8c8c8c8c8c8c8c8c8"
                "c8c8c8c8c8c8c8c8c8c8c8c8c8c8c8c8c8c8c8c8c8c8c8c8c8c8c8c8c8c8c8c8c8c8c8c8c8c8"
                "c8c8c8c8c8c8c8c8c8c8c8c8c8c8c8c8c8c8c8c8c8c8c8c8c8c8c8c8c8c8c8c8c8c8c8c8c844"
                "464d696e67c8c8c8c8c8c8c8c8c8c8c8c8c8c8c8c8c8c8c8c844464d696e67c8c8c83b313135"
                "30373939c8c8c8c8c8c8c8c0c8c8c8c8c8c8c8c8c8cc01000013c8c8c0c8c8c8c8c8c8c8c8c8"
                "c8c8c8c8c8c8c8c8c8c8001f010001000e000000200a0101260a0201310a0355555555555555"
                "00000000000000da5555595555555563506f7055555555555555555555556f70555555555555"
                "55555555555503000104010049534f323139323329ffffff01000000f3320000328400000000"
                "000065001a00000bff0b0b0b0b0b0b0b0b0b030b0b0b0b0b0b0b0b4d696e674d656469756d0b"
                "0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b2604040b0404040404040404040404040404040404"
                "04040404040afefbfefe4e41fb4e06010b0b0b0b0b0b0b0b0b0b000404040404",
                16}),
    [](auto const& info) { return std::string(info.param.name); });

} // namespace
