// Tests that the raster backend's parked threads run every job handed over and are reused.
#include "backends/raster/ParkedThreads.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>

using chartplug::ParkedThreads;

namespace {

// The threads the jobs ran on, by their kernel thread id (new threads get new ids).
std::set<pid_t> jobThreads;
std::mutex jobThreadsMutex;

void noteJobThread() {
    std::lock_guard<std::mutex> lock(jobThreadsMutex);
    jobThreads.insert(gettid());
}

// Hands `jobs` jobs over at once, each waiting until all are running (so that they need
// as many threads at the same time); true when all ran within a few seconds.
bool runTogether(int jobs) {
    std::mutex mutex;
    std::condition_variable changed;
    int running = 0, finished = 0;
    for (int i = 0; i < jobs; ++i) {
        ParkedThreads::shared().run([&] {
            noteJobThread();
            std::unique_lock<std::mutex> lock(mutex);
            ++running;
            changed.notify_all();
            changed.wait_for(lock, std::chrono::seconds(5), [&] { return running == jobs; });
            ++finished;
            changed.notify_all();
        });
    }
    std::unique_lock<std::mutex> lock(mutex);
    return changed.wait_for(lock, std::chrono::seconds(5), [&] { return finished == jobs; });
}

} // namespace

// A painter per frame hands its line jobs over again and again: every job runs, and the
// threads started for the first frames serve the later ones. A round may start threads
// while the last round's are still on their way back to the park, the more so on a loaded
// machine, so the test bounds their number instead of fixing it: 24 threads for 125 jobs
// in 50 rounds still tells a pool from a thread per job.
TEST(ParkedThreads, JobsRunOnThreadsStartedOnce) {
    int jobs = 0;
    for (int round = 0; round < 50; ++round) {
        ASSERT_TRUE(runTogether(1 + round % 4)) << "round " << round;
        jobs += 1 + round % 4;
    }
    std::lock_guard<std::mutex> lock(jobThreadsMutex);
    EXPECT_LE(jobThreads.size(), 24u) << "over " << jobs << " jobs";
}

// A child forked after the threads were parked has none of them: its jobs start threads of
// its own.
TEST(ParkedThreads, AForkedChildRunsJobs) {
#if defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "ThreadSanitizer starts no threads after a fork";
#endif
    ASSERT_TRUE(runTogether(2));
    pid_t const child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        _exit(runTogether(2) ? 0 : 1);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}
