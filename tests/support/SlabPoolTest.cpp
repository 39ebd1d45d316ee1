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
