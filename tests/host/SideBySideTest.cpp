// Tests of splitting work among helper threads.
#include "support/SideBySide.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

// Every part runs once, part 0 on the calling thread, and all are done on return.
TEST(HostSideBySide, EveryPartRunsOnceAndPartZeroHere) {
    for (unsigned count : {0u, 1u, 2u, 5u}) {
        std::vector<std::atomic<int>> runs(count);
        std::thread::id zeroOn;
        chartplug::runSideBySide(count, [&](unsigned i) {
            ++runs[i];
            if (i == 0)
                zeroOn = std::this_thread::get_id();
        });
        for (unsigned i = 0; i < count; ++i)
            EXPECT_EQ(runs[i].load(), 1) << count << " parts, part " << i;
        if (count > 0) {
            EXPECT_EQ(zeroOn, std::this_thread::get_id());
        }
    }
    EXPECT_GE(chartplug::threadsFor(1000), 1u);
    EXPECT_EQ(chartplug::threadsFor(1), 1u);
}
