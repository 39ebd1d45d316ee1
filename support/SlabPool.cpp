// SlabPool: aligned slabs, per-slab free lists, and slabs returned when empty.
#include "support/SlabPool.h"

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

// An alignment-aligned mapping of size bytes: map the size plus the alignment and trim.
char* mapAligned(std::size_t size, std::size_t alignment) {
    void* raw =
        mmap(nullptr, size + alignment, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
        return nullptr;
    auto const start = reinterpret_cast<std::uintptr_t>(raw);
    std::uintptr_t const aligned = (start + alignment - 1) & ~(std::uintptr_t(alignment) - 1);
    if (aligned > start)
        munmap(raw, aligned - start);
    std::uintptr_t const tail = start + size + alignment - (aligned + size);
    if (tail)
        munmap(reinterpret_cast<void*>(aligned + size), tail);
    return reinterpret_cast<char*>(aligned);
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

std::size_t SlabPool::neverUsed(Slab const* slab) const noexcept {
    return std::size_t(slab->end - slab->untouched) / m_blockSize;
}

void SlabPool::reserve(std::size_t count) {
    std::size_t room = 0;
    for (Slab* s = m_available; s && room < count; s = s->next)
        room += neverUsed(s);
    if (room < count)
        mapSlabs((count - room + m_blocksPerSlab - 1) / m_blocksPerSlab);
}

void SlabPool::grow() {
    mapSlabs(1);
}

void SlabPool::mapSlabs(std::size_t count) {
    char* memory = mapAligned(count * kSlabSize, kSlabSize);
    if (!memory && count > 1)
        memory = mapAligned((count = 1) * kSlabSize, kSlabSize);
    if (!memory)
        throw std::bad_alloc();
    // Pushed last to first, so that blocks are handed out in address order.
    for (std::size_t i = count; i-- > 0;)
        makeAvailable(startSlab(memory + i * kSlabSize));
}

SlabPool::Slab* SlabPool::startSlab(char* memory) noexcept {
    auto* slab = new (memory) Slab();
    slab->freeList = nullptr;
    slab->untouched = memory + kHeader;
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
        grow();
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
    ++m_handedOut;
    if (!slab->freeList && slab->untouched == slab->end)
        makeUnavailable(slab); // full
    return block;
}

void SlabPool::allocate(std::size_t count, void** blocks) {
    std::size_t done = 0;
    try {
        while (done < count) {
            if (!m_available)
                grow();
            Slab* const slab = m_available;
            if (slab->freeList) {
                blocks[done++] = allocate();
                continue;
            }
            // The never used blocks of a slab go out in address order, in one step.
            std::size_t const taken = std::min(neverUsed(slab), count - done);
            for (std::size_t i = 0; i < taken; ++i)
                blocks[done + i] = slab->untouched + i * m_blockSize;
            slab->untouched += taken * m_blockSize;
            slab->live += taken;
            m_handedOut += taken;
            done += taken;
            if (slab->untouched == slab->end)
                makeUnavailable(slab); // full
        }
    } catch (...) {
        while (done > 0)
            deallocate(blocks[--done]);
        throw;
    }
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
    if (slab->live == 0)
        releaseEmptySlabs();
}

void SlabPool::releaseEmptySlabs() noexcept {
    // Every empty slab goes back, slabs mapped ahead by reserve() and never used included,
    // but for one kept to allocate from when no other slab has room.
    bool roomElsewhere = false;
    for (Slab* s = m_available; s && !roomElsewhere; s = s->next)
        roomElsewhere = s->live != 0;
    bool kept = roomElsewhere;
    for (Slab* s = m_available; s;) {
        Slab* const next = s->next;
        if (s->live == 0) {
            if (kept) {
                makeUnavailable(s);
                releaseSlab(s);
            } else {
                kept = true;
            }
        }
        s = next;
    }
}

} // namespace chartplug
