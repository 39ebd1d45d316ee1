// ApiReplayTest: the fuzz corpus and every minimised fuzz finding, replayed as host calls.
#include "RobustnessSupport.h"
#include "fuzz/ApiSequence.h"

#include <gtest/gtest.h>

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

} // namespace
