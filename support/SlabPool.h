// SlabPool: fixed-size blocks carved from large slabs, for millions of small objects.
#pragma once

#include <cstddef>

namespace chartplug {

// A series of a million points is a million small, equally sized objects made in one go
// and dropped in one go. The general heap handles each on its own (a header per block,
// free-list work at every release); a pool hands out blocks of one size from 2 MiB
// slabs, keeps the freed blocks of each slab on that slab's own list, and returns a slab
// to the system as soon as its last block is free.
//
// Like the rest of the plug-in, a pool is used from the host's one thread, with no lock.
class SlabPool {
public:
    // Blocks of blockSize bytes, each aligned to `alignment` (a power of two, at most 64).
    SlabPool(std::size_t blockSize, std::size_t alignment);
    ~SlabPool();
    SlabPool(SlabPool const&) = delete;
    SlabPool& operator=(SlabPool const&) = delete;

    void* allocate();
    // `count` blocks into `blocks`, as as many calls of allocate() would hand them out.
    void allocate(std::size_t count, void** blocks);
    // Maps at once the slabs that `count` more blocks need beyond the never used room there
    // is.
    void reserve(std::size_t count);
    void deallocate(void* block) noexcept;

    std::size_t blockSize() const { return m_blockSize; }
    // Slabs currently mapped (for tests and measurements).
    std::size_t slabCount() const { return m_slabs; }

    static constexpr std::size_t kSlabSize = std::size_t(2) << 20;

private:
    struct Slab;

    void grow();
    // Blocks of the slab never handed out yet.
    std::size_t neverUsed(Slab const* slab) const noexcept;
    // Maps `count` slabs (one when that many cannot be had) to hand out next.
    void mapSlabs(std::size_t count);
    Slab* startSlab(char* memory) noexcept;
    void releaseSlab(Slab* slab) noexcept;
    void releaseEmptySlabs() noexcept;
    void makeAvailable(Slab* slab) noexcept;
    void makeUnavailable(Slab* slab) noexcept;

    std::size_t m_blockSize;
    std::size_t m_blocksPerSlab;
    Slab* m_available = nullptr; // slabs with a free or never used block
    std::size_t m_slabs = 0;
    std::size_t m_handedOut = 0; // every allocation so far
};

} // namespace chartplug
