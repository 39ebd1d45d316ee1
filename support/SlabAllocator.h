// SlabAllocator: an allocator over one SlabPool per allocated type.
#pragma once

#include "support/SlabPool.h"

#include <cstddef>
#include <new>

namespace chartplug {

// For objects made by the million (the points of a series, their index nodes): each type
// draws single blocks from its own pool; anything else goes to the heap. Stateless: every
// instance frees what any other allocated.
template <typename T> class SlabAllocator {
public:
    using value_type = T;

    SlabAllocator() = default;
    template <typename U> SlabAllocator(SlabAllocator<U> const&) noexcept {}

    T* allocate(std::size_t n) {
        if (n == 1)
            return static_cast<T*>(pool().allocate());
        return static_cast<T*>(::operator new(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if (n == 1)
            pool().deallocate(p);
        else
            ::operator delete(p);
    }

    template <typename U> bool operator==(SlabAllocator<U> const&) const noexcept { return true; }
    template <typename U> bool operator!=(SlabAllocator<U> const&) const noexcept { return false; }

private:
    // Never destroyed: an element may be released after static destruction has begun.
    static SlabPool& pool() {
        static SlabPool* p = new SlabPool(sizeof(T), alignof(T));
        return *p;
    }
};

} // namespace chartplug
