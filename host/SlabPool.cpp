// SlabPool: aligned slabs, per-slab free lists, and slabs returned when empty.
#include "host/SlabPool.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <new>

namespace chartplug {

// At the start of every slab; a block finds its slab by rounding its address down.
struct SlabPool::Slab {
    void* freeList;   // freed blocks, linked through their first word
    char* untouched;  // the first block never handed out
    char* end;        // the end of the last whole block
    std::size_t live; // blocks handed out and not freed
    Slab* previous;   // in the pool's list of available slabs
    Slab* next;
    bool available;
};

namespace {

// The header's room at the start of a slab: keeps every block aligned up to 64.
std::size_t const kHeader = 64;

std::size_t roundUp(std::size_t n, std::size_t step) {
    return (n + step - 1) / step * step;
}

// A kSlabSize-aligned mapping: map twice the size and trim the edges.
void* mapAligned(std::size_t size) {
    void* raw = mmap(nullptr, 2 * size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
        return nullptr;
    auto const start = reinterpret_cast<std::uintptr_t>(raw);
    std::uintptr_t const aligned = (start + size - 1) & ~(std::uintptr_t(size) - 1);
    if (aligned > start)
        munmap(raw, aligned - start);
    std::uintptr_t const tail = start + 2 * size - (aligned + size);
    if (tail)
        munmap(reinterpret_cast<void*>(aligned + size), tail);
    return reinterpret_cast<void*>(aligned);
}

} // namespace

SlabPool::SlabPool(std::size_t blockSize, std::size_t alignment)
    : m_blockSize(roundUp(std::max(blockSize, sizeof(void*)), std::max(alignment, alignof(void*)))),
      m_blocksPerSlab((kSlabSize - kHeader) / m_blockSize) {}

SlabPool::~SlabPool() {
    // Blocks still handed out keep their slabs: a pool is only destroyed when empty, or at
    // the end of the process.
    while (m_available && m_available->live == 0) {
        Slab* s = m_available;
        makeUnavailable(s);
        releaseSlab(s);
    }
}

SlabPool::Slab* SlabPool::newSlab() {
    void* memory = mapAligned(kSlabSize);
    if (!memory)
        throw std::bad_alloc();
#ifdef MADV_POPULATE_WRITE
    // Fault the whole slab in with one call instead of one trap per page: the blocks are
    // about to be used front to back anyway.
    madvise(memory, kSlabSize, MADV_POPULATE_WRITE);
#endif
    auto* slab = new (memory) Slab();
    slab->freeList = nullptr;
    slab->untouched = static_cast<char*>(memory) + kHeader;
    slab->end = slab->untouched + m_blocksPerSlab * m_blockSize;
    slab->live = 0;
    slab->previous = slab->next = nullptr;
    slab->available = false;
    ++m_slabs;
    return slab;
}

void SlabPool::releaseSlab(Slab* slab) noexcept {
    slab->~Slab();
    munmap(slab, kSlabSize);
    --m_slabs;
}

void SlabPool::makeAvailable(Slab* slab) noexcept {
    slab->available = true;
    slab->previous = nullptr;
    slab->next = m_available;
    if (m_available)
        m_available->previous = slab;
    m_available = slab;
}

void SlabPool::makeUnavailable(Slab* slab) noexcept {
    slab->available = false;
    if (slab->previous)
        slab->previous->next = slab->next;
    else
        m_available = slab->next;
    if (slab->next)
        slab->next->previous = slab->previous;
    slab->previous = slab->next = nullptr;
}

void* SlabPool::allocate() {
    if (!m_available)
        makeAvailable(newSlab());
    Slab* slab = m_available;
    void* block;
    if (slab->freeList) {
        block = slab->freeList;
        slab->freeList = *static_cast<void**>(block);
    } else {
        block = slab->untouched;
        slab->untouched += m_blockSize;
    }
    ++slab->live;
    if (!slab->freeList && slab->untouched == slab->end)
        makeUnavailable(slab); // full
    return block;
}

void SlabPool::deallocate(void* block) noexcept {
    if (!block)
        return;
    auto* slab = reinterpret_cast<Slab*>(reinterpret_cast<std::uintptr_t>(block) &
                                         ~(std::uintptr_t(kSlabSize) - 1));
    *static_cast<void**>(block) = slab->freeList;
    slab->freeList = block;
    --slab->live;
    if (!slab->available)
        makeAvailable(slab);
    // An empty slab goes back unless it is the only one left to allocate from.
    if (slab->live == 0 && (slab->next || slab->previous)) {
        makeUnavailable(slab);
        releaseSlab(slab);
    }
}

} // namespace chartplug
