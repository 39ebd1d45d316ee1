// ParkedThreads: handing jobs to waiting threads, starting one when none waits.
#include "backends/raster/ParkedThreads.h"

#include <pthread.h>

#include <thread>
#include <utility>

namespace chartplug {

ParkedThreads& ParkedThreads::shared() {
    static ParkedThreads* const threads = [] {
        auto* created = new ParkedThreads;
        pthread_atfork([] { shared().lockForFork(); }, [] { shared().unlockAfterFork(); },
                       [] { shared().forgetThreadsAfterFork(); });
        return created;
    }();
    return *threads;
}

void ParkedThreads::run(std::function<void()> job) {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_jobs.push_back(std::move(job));
    // Every queued job has a waiting thread that will take it.
    if (m_jobs.size() <= m_idle) {
        lock.unlock();
        m_wake.notify_one();
        return;
    }
    try {
        std::thread(&ParkedThreads::park, this).detach();
    } catch (...) {
        m_jobs.pop_back(); // no thread took it: the lock was held throughout
        throw;
    }
}

void ParkedThreads::park() {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        ++m_idle;
        m_wake.wait(lock, [this] { return !m_jobs.empty(); });
        --m_idle;
        std::function<void()> job = std::move(m_jobs.front());
        m_jobs.pop_front();
        lock.unlock();
        job();
        job = nullptr; // what the job holds goes before the thread waits again
        lock.lock();
    }
}

void ParkedThreads::forgetThreadsAfterFork() {
    m_idle = 0;
    m_jobs.clear();
    m_mutex.unlock();
}

} // namespace chartplug
