// SlabRelease: slabs emptied in one go are given back to the system together.
#pragma once

#include <vector>

namespace chartplug {

// Dropping a series of a million points empties a hundred slabs one after another. Giving
// a slab's pages back costs more than the destruction that emptied it, and only the
// unmapping itself has to wait for the other threads of the process: while a release
// lives on a thread, slabs emptied on that thread are kept, and when it ends their pages
// are dropped on a few threads at once before the slabs are unmapped. Releases nest; the
// innermost one collects.
class SlabRelease {
public:
    SlabRelease();
    ~SlabRelease();
    SlabRelease(SlabRelease const&) = delete;
    SlabRelease& operator=(SlabRelease const&) = delete;

    // The innermost release on this thread, or null.
    static SlabRelease* current();

    // Takes a slab of `bytes` to give back at the end; false (and nothing taken) when it
    // cannot be kept.
    bool keep(void* slab, std::size_t bytes) noexcept;

private:
    struct Kept {
        void* slab;
        std::size_t bytes;
    };
    std::vector<Kept> m_kept;
    SlabRelease* m_outer;
};

} // namespace chartplug
