// DataReplayTest: the data fuzzer's corpus keeps its invariants in the ordinary build.
// Needs chartplug-apps-core linked in (tests/CMakeExtra.cmake defines the macro then).
#ifdef CHARTPLUG_HAVE_APPS_CORE

#include "RobustnessSupport.h"
#include "fuzz/DataChecks.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <string>

namespace {

// Every corpus input of fuzz_data: the CSV reader agrees with the reference reader, every
// cell reads as strtod and the plain calendar say, and no point is made where a cell is
// empty (fuzz/DataChecks.h). The seeds include the files of the faults found before the
// fuzzer existed (a quote inside a field, 1e399 written long, long decimal-comma numbers,
// a row without a date).
TEST(DataReplay, EveryCorpusInputKeepsTheReadersInvariants) {
    std::vector<robustness::CorpusFile> corpus = robustness::readCorpus("fuzz/corpus/data");
    ASSERT_GT(corpus.size(), 50u) << "no corpus under fuzz/corpus/data";
    QTemporaryDir scratch;
    chartplug::fuzz::DataChecks checks(scratch.filePath("d.csv").toStdString());
    for (robustness::CorpusFile const& input : corpus)
        EXPECT_EQ(checks.check(input.bytes.data(), input.bytes.size()), "") << input.name;
}

} // namespace

#endif // CHARTPLUG_HAVE_APPS_CORE
