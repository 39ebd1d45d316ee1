// Tests of the slab pool: blocks handed out once each, slabs mapped and returned.
#include "support/SlabPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

namespace {

using chartplug::SlabPool;

std::size_t const kBlock = 120;
std::size_t const kPerSlab = (SlabPool::kSlabSize - 64) / kBlock;

// Takes n blocks and writes each one whole, so that a block handed out twice or lying
// across a slab's end shows up as a clobbered neighbour.
std::vector<void*> takeAndFill(SlabPool& pool, std::size_t n) {
    std::vector<void*> blocks(n);
    for (std::size_t i = 0; i < n; ++i) {
        blocks[i] = pool.allocate();
        std::memset(blocks[i], int(i % 251), kBlock);
    }
    return blocks;
}

void expectIntactAndRelease(SlabPool& pool, std::vector<void*> const& blocks) {
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        auto const* bytes = static_cast<unsigned char const*>(blocks[i]);
        ASSERT_TRUE(
            std::all_of(bytes, bytes + kBlock, [&](unsigned char b) { return b == i % 251; }))
            << "block " << i;
    }
    for (void* block : blocks)
        pool.deallocate(block);
}

} // namespace

TEST(SlabPool, GrowsOneSlabAtATime) {
    SlabPool pool(kBlock, 8);
    std::vector<void*> const blocks = takeAndFill(pool, 3 * kPerSlab + 1);
    EXPECT_EQ(pool.slabCount(), 4u);
    std::set<void*> const distinct(blocks.begin(), blocks.end());
    EXPECT_EQ(distinct.size(), blocks.size());
    for (void* block : blocks)
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % 8, 0u);
    expectIntactAndRelease(pool, blocks);
    EXPECT_LE(pool.slabCount(), 1u); // empty slabs go back, but for the one kept to refill
}

// Many blocks at once are the blocks as many single calls would hand out: freed ones
// first, then never used ones in address order, across slab ends, none twice.
TEST(SlabPool, ManyAtOnceAreWhatSingleCallsGive) {
    SlabPool single(kBlock, 8), many(kBlock, 8);
    for (SlabPool* pool : {&single, &many}) {
        std::vector<void*> const first = takeAndFill(*pool, 10);
        pool->deallocate(first[3]);
        pool->deallocate(first[7]);
    }
    std::size_t const n = 2 * kPerSlab + 5;
    std::vector<void*> expected(n), blocks(n);
    for (std::size_t i = 0; i < n; ++i)
        expected[i] = single.allocate();
    many.allocate(n, blocks.data());
    // The two pools' slabs lie apart: compare where each block sits in its pool.
    auto const offsets = [](std::vector<void*> const& b) {
        std::vector<std::ptrdiff_t> result;
        for (void* p : b)
            result.push_back((reinterpret_cast<std::uintptr_t>(p) % SlabPool::kSlabSize));
        return result;
    };
    EXPECT_EQ(offsets(blocks), offsets(expected));
    EXPECT_EQ(many.slabCount(), single.slabCount());
    for (std::size_t i = 0; i < n; ++i)
        std::memset(blocks[i], int(i % 251), kBlock);
    expectIntactAndRelease(many, blocks);
}

// Reserving maps what the blocks need beyond the room there is, once: handing them out
// then maps nothing, and a reserve the room covers maps nothing either.
TEST(SlabPool, AReserveMapsOnceWhatTheBlocksNeed) {
    SlabPool pool(kBlock, 8);
    std::vector<void*> const first = takeAndFill(pool, 10);
    EXPECT_EQ(pool.slabCount(), 1u);
    pool.reserve(kPerSlab - 10); // the first slab's room covers it
    EXPECT_EQ(pool.slabCount(), 1u);
    pool.reserve(3 * kPerSlab);
    EXPECT_EQ(pool.slabCount(), 4u);
    std::vector<void*> const more = takeAndFill(pool, 3 * kPerSlab);
    EXPECT_EQ(pool.slabCount(), 4u);
    expectIntactAndRelease(pool, more);
    expectIntactAndRelease(pool, first);
    EXPECT_LE(pool.slabCount(), 1u);
}
