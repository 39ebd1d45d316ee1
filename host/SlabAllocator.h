// SlabAllocator: an allocator over one SlabPool per allocated type.
#pragma once

#include "host/SlabPool.h"

#include <boost/shared_ptr.hpp>

#include <cstddef>
#include <new>
#include <utility>

namespace chartplug {

// For boost::allocate_shared of objects made by the million (the points of a series): each
// type, once rebound to the shared pointer's combined block, draws single blocks from its
// own pool; anything else goes to the heap. Stateless: every instance frees what any
// other allocated.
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

// A shared T in a pooled block of its own, with its count in a second pooled block.
// allocate_shared would put both in one block, but pads the pair by the width of a
// pointer; for objects made by the million, two exact blocks are smaller.
template <typename T, typename... Args> boost::shared_ptr<T> makePooled(Args&&... args) {
    SlabAllocator<T> allocator;
    T* const block = allocator.allocate(1);
    T* object = nullptr;
    try {
        object = new (block) T(std::forward<Args>(args)...);
    } catch (...) {
        allocator.deallocate(block, 1);
        throw;
    }
    struct Release {
        void operator()(T* p) const noexcept {
            p->~T();
            SlabAllocator<T>().deallocate(p, 1);
        }
    };
    return boost::shared_ptr<T>(object, Release(), SlabAllocator<char>());
}

} // namespace chartplug
