// ParkedThreads: the raster backend's threads, kept between the painters that use them.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

namespace chartplug {

// Threads that outlive the jobs they run. A host paints each frame through a painter of
// its own, and starting and joining a painter's line threads every frame costs a
// millisecond or two; parked here, a thread waits for the next job instead.
class ParkedThreads {
public:
    // The process's one set; never destroyed: parked threads end with the process, so the
    // library must stay loaded while the process runs (hosts link it; none unloads it).
    static ParkedThreads& shared();

    // Runs `job` on a parked thread, or on a new one when none is free. Throws
    // std::system_error when no thread can be started; the job must not throw.
    void run(std::function<void()> job);

    ParkedThreads(ParkedThreads const&) = delete;
    ParkedThreads& operator=(ParkedThreads const&) = delete;

private:
    ParkedThreads() = default;
    void park();
    // Around fork(): the child has none of the parent's threads.
    void lockForFork() { m_mutex.lock(); }
    void unlockAfterFork() { m_mutex.unlock(); }
    void forgetThreadsAfterFork();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_jobs;
    std::size_t m_idle = 0; // threads waiting for a job
};

} // namespace chartplug
