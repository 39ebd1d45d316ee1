// RecyclingAllocator: keeps the blocks of short-lived, same-sized objects for reuse.
#pragma once

#include <cstddef>
#include <new>
#include <vector>

namespace chartplug {

// For objects made and dropped at a high rate, one at a time (a style view per element and
// paint): a freed block waits on a short list for the next allocation of its type instead
// of going back to the heap. Stateless, so every instance can free what another
// allocated. Used from the host's one thread, like the rest of the plug-in.
template <typename T> class RecyclingAllocator {
public:
    using value_type = T;

    RecyclingAllocator() = default;
    template <typename U> RecyclingAllocator(RecyclingAllocator<U> const&) noexcept {}

    T* allocate(std::size_t n) {
        std::vector<void*>& blocks = freeBlocks();
        if (n == 1 && !blocks.empty()) {
            void* p = blocks.back();
            blocks.pop_back();
            return static_cast<T*>(p);
        }
        return static_cast<T*>(::operator new(n * sizeof(T)));
    }

    void deallocate(T* p, std::size_t n) noexcept {
        std::vector<void*>& blocks = freeBlocks();
        if (n == 1 && blocks.size() < kKept) {
            blocks.push_back(p); // within the reserved capacity: cannot throw
            return;
        }
        ::operator delete(p);
    }

    template <typename U> bool operator==(RecyclingAllocator<U> const&) const noexcept {
        return true;
    }
    template <typename U> bool operator!=(RecyclingAllocator<U> const&) const noexcept {
        return false;
    }

private:
    // Only a few are alive at once; more blocks than this go back to the heap.
    static constexpr std::size_t kKept = 16;

    // Never destroyed: a block may be freed after static destruction has begun.
    static std::vector<void*>& freeBlocks() {
        static std::vector<void*>* blocks = [] {
            auto* v = new std::vector<void*>();
            v->reserve(kKept);
            return v;
        }();
        return *blocks;
    }
};

} // namespace chartplug
