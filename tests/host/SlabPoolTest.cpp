// Tests of the slab pool's growth inside and outside bursts, and of faulting memory in.
#include "support/SlabPool.h"
#include "support/SlabRelease.h"

#include "support/PoolBurst.h"
#include "support/Prefault.h"
#include <sys/mman.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

namespace {

using chartplug::PoolBurst;
using chartplug::SlabPool;
using chartplug::SlabRelease;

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

TEST(HostSlabPool, GrowsOneSlabAtATimeOutsideABurst) {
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
TEST(HostSlabPool, ManyAtOnceAreWhatSingleCallsGive) {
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
TEST(HostSlabPool, AReserveMapsOnceWhatTheBlocksNeed) {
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

TEST(HostSlabPool, ABurstMapsAheadWithinTwiceWhatItUses) {
    struct Case {
        std::size_t expected;
        std::size_t made;
    };
    // Made as announced, fewer than announced, and more than announced.
    for (Case const c : {Case{40 * kPerSlab, 40 * kPerSlab}, Case{40 * kPerSlab, 5 * kPerSlab},
                         Case{3 * kPerSlab, 12 * kPerSlab}}) {
        SCOPED_TRACE(testing::Message() << c.expected / kPerSlab << " slabs announced, "
                                        << c.made / kPerSlab << " made");
        SlabPool pool(kBlock, 8);
        std::vector<void*> blocks;
        {
            PoolBurst const burst(c.expected);
            blocks = takeAndFill(pool, c.made);
        }
        std::size_t const used = c.made / kPerSlab;
        EXPECT_GE(pool.slabCount(), used);
        EXPECT_LE(pool.slabCount(), 2 * used);
        expectIntactAndRelease(pool, blocks);
        EXPECT_LE(pool.slabCount(), 1u);
    }
}

TEST(HostSlabPool, APoolServingFewBlocksInABurstMapsOneSlab) {
    SlabPool busy(kBlock, 8);
    SlabPool quiet(48, 8);
    PoolBurst const burst(50 * kPerSlab);
    std::vector<void*> const many = takeAndFill(busy, 50 * kPerSlab);
    void* const one = quiet.allocate();
    EXPECT_EQ(quiet.slabCount(), 1u);
    quiet.deallocate(one);
    expectIntactAndRelease(busy, many);
}

TEST(HostSlabPool, InnerBurstCountsAndTheOuterOneComesBack) {
    EXPECT_EQ(PoolBurst::current(), nullptr);
    PoolBurst const outer(10);
    {
        PoolBurst const inner(20);
        ASSERT_NE(PoolBurst::current(), nullptr);
        EXPECT_EQ(PoolBurst::current()->expected(), 20u);
        EXPECT_NE(inner.id(), outer.id());
    }
    EXPECT_EQ(PoolBurst::current(), &outer);
}

namespace {

bool isMapped(void* address) {
    auto const page = reinterpret_cast<std::uintptr_t>(address) & ~std::uintptr_t(4095);
    unsigned char resident = 0;
    return mincore(reinterpret_cast<void*>(page), 1, &resident) == 0;
}

} // namespace

// Slabs emptied during a release stay mapped until it ends, then all go; enough of them
// for the pages to be dropped on several threads.
TEST(HostSlabPool, SlabsEmptiedDuringAReleaseGoWhenItEnds) {
    SlabPool pool(kBlock, 8);
    std::vector<void*> const blocks = takeAndFill(pool, 40 * kPerSlab);
    std::vector<void*> firstOfSlab;
    for (std::size_t i = 0; i < blocks.size(); i += kPerSlab)
        firstOfSlab.push_back(blocks[i]);
    {
        SlabRelease const release;
        EXPECT_EQ(SlabRelease::current(), &release);
        expectIntactAndRelease(pool, blocks);
        EXPECT_LE(pool.slabCount(), 1u);
        EXPECT_TRUE(std::all_of(firstOfSlab.begin(), firstOfSlab.end(), isMapped));
    }
    EXPECT_EQ(SlabRelease::current(), nullptr);
    std::size_t const stillMapped =
        std::size_t(std::count_if(firstOfSlab.begin(), firstOfSlab.end(), isMapped));
    EXPECT_LE(stillMapped, 1u); // the slab kept to allocate from
    // The pool goes on working with what it kept.
    expectIntactAndRelease(pool, takeAndFill(pool, 2 * kPerSlab));
}

TEST(HostPrefault, KeepsContentsOfRangesOfAnySizeAndAlignment) {
    // Sub-page, unaligned, and big enough to be split among threads.
    for (std::size_t const bytes :
         {std::size_t(0), std::size_t(100), std::size_t(70000), std::size_t(24) << 20}) {
        SCOPED_TRACE(bytes);
        std::vector<unsigned char> buffer(bytes + 16);
        for (std::size_t i = 0; i < buffer.size(); ++i)
            buffer[i] = static_cast<unsigned char>(i * 7 + 3);
        std::vector<unsigned char> const before = buffer;
        chartplug::prefault(buffer.data() + 5, bytes);
        EXPECT_TRUE(buffer == before);
    }
}

TEST(HostPrefault, ReserveKeepsElementsAndOnlyGrows) {
    std::vector<double> values = {1.5, 2.5, 3.5};
    chartplug::reserveFaultedIn(values, 1 << 20);
    EXPECT_GE(values.capacity(), std::size_t(1) << 20);
    EXPECT_EQ(values, (std::vector<double>{1.5, 2.5, 3.5}));
    std::size_t const capacity = values.capacity();
    chartplug::reserveFaultedIn(values, 10);
    EXPECT_EQ(values.capacity(), capacity);
}
