// PooledShared: a shared object and its count in one pooled block.
#pragma once

#include "support/SlabAllocator.h"

#include <boost/shared_ptr.hpp>
#include <boost/version.hpp>

// The count below derives from Boost's own count base and hands it to a shared pointer
// through an internal constructor: both are Boost 1.74's internals, which other versions
// change. Any other version makes the object through the public allocate_shared, from the
// same pool (a count with the allocator beside the object: some 16 bytes more a block).
#if BOOST_VERSION / 100 == 1074
#define CHARTPLUG_POOLED_SHARED_COUNT 1
#include <boost/smart_ptr/detail/sp_counted_base.hpp>
#else
#define CHARTPLUG_POOLED_SHARED_COUNT 0
#include <boost/smart_ptr/make_shared_object.hpp>
#endif

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace chartplug {

#if CHARTPLUG_POOLED_SHARED_COUNT

// The shared count and the object after it, in one pooled block: 16 bytes of count
// where a pointer with its deleter and allocator take 32, and one block to hand out and
// take back instead of two.
template <typename T> class PooledShared final : public boost::detail::sp_counted_base {
public:
    PooledShared() = default;
    PooledShared(PooledShared const&) = delete;
    PooledShared& operator=(PooledShared const&) = delete;

    void* storage() noexcept { return m_storage; }

    void dispose() noexcept override { static_cast<T*>(storage())->~T(); }
    void destroy() noexcept override {
        this->~PooledShared();
        SlabAllocator<PooledShared>().deallocate(this, 1);
    }
    void* get_deleter(boost::detail::sp_typeinfo_ const&) noexcept override { return nullptr; }
    void* get_local_deleter(boost::detail::sp_typeinfo_ const&) noexcept override {
        return nullptr;
    }
    void* get_untyped_deleter() noexcept override { return nullptr; }

private:
    alignas(T) unsigned char m_storage[sizeof(T)];
};

// A shared T made in a pooled block together with its count.
template <typename T, typename... Args> boost::shared_ptr<T> makePooled(Args&&... args) {
    SlabAllocator<PooledShared<T>> allocator;
    PooledShared<T>* const block = allocator.allocate(1);
    auto* const count = new (block) PooledShared<T>();
    T* object = nullptr;
    try {
        object = new (count->storage()) T(std::forward<Args>(args)...);
    } catch (...) {
        count->~PooledShared();
        allocator.deallocate(block, 1);
        throw;
    }
    // The count starts at one owner, which the shared pointer takes over. (Given the
    // derived type, shared_count would make a second count owning the block.)
    boost::detail::sp_counted_base* const base = count;
    return boost::shared_ptr<T>(boost::detail::sp_internal_constructor_tag(), object,
                                boost::detail::shared_count(base));
}

#else

template <typename T, typename... Args> boost::shared_ptr<T> makePooled(Args&&... args) {
    return boost::allocate_shared<T>(SlabAllocator<T>(), std::forward<Args>(args)...);
}

#endif

} // namespace chartplug
