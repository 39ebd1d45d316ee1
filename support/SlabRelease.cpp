// SlabRelease: the collected slabs, their pages dropped side by side, then unmapped.
#include "support/SlabRelease.h"

#include "support/SideBySide.h"

#include <sys/mman.h>

#include <algorithm>

namespace chartplug {

namespace {

thread_local SlabRelease* t_current = nullptr;

// Dropping pages runs side by side; past four threads they wait on each other.
unsigned const kMaxThreads = 4;
std::size_t const kSlabsPerThread = 8;

} // namespace

SlabRelease::SlabRelease() : m_outer(t_current) {
    t_current = this;
}

SlabRelease::~SlabRelease() {
    t_current = m_outer;
    auto drop = [this](std::size_t first, std::size_t step) {
        for (std::size_t i = first; i < m_kept.size(); i += step)
            madvise(m_kept[i].slab, m_kept[i].bytes, MADV_DONTNEED);
    };
    unsigned const threads =
        threadsFor(std::min<std::size_t>(m_kept.size() / kSlabsPerThread, kMaxThreads));
    if (threads >= 2)
        runSideBySide(threads, [&](unsigned t) { drop(t, threads); });
    // Without pages left, unmapping is quick; with them (no helpers), it drops them too.
    for (Kept const& k : m_kept)
        munmap(k.slab, k.bytes);
}

SlabRelease* SlabRelease::current() {
    return t_current;
}

bool SlabRelease::keep(void* slab, std::size_t bytes) noexcept {
    try {
        m_kept.push_back(Kept{slab, bytes});
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace chartplug
