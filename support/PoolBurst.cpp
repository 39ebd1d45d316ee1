// PoolBurst: the thread's innermost burst.
#include "support/PoolBurst.h"

#include <atomic>

namespace chartplug {

namespace {

thread_local PoolBurst const* t_current = nullptr;
// Shared by all threads, hence atomic; the first burst gets id 1, so 0 matches none.
std::atomic<unsigned long long> g_lastId{0};

} // namespace

PoolBurst::PoolBurst(std::size_t expected)
    : m_expected(expected), m_id(++g_lastId), m_outer(t_current) {
    t_current = this;
}

PoolBurst::~PoolBurst() {
    // Bursts on a thread must end in reverse order of construction, or this restores the wrong
    // one.
    t_current = m_outer;
}

PoolBurst const* PoolBurst::current() {
    return t_current;
}

} // namespace chartplug
