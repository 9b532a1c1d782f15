/*
 * Checks that small blocks are reused by size step, never shared between two holders, and usable
 * as a vector's storage. A block carries no size the caller can rely on here: each free passes the
 * size that was asked for. The tests write whole blocks and read them back, so an overlap shows as
 * spoilt bytes.
 */
#include "engine/core/SmallBlocks.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace eng;

TEST(SmallBlocks, AFreedBlockIsHandedToTheNextRequestOfItsSizeOnly) {
    void* a = smallBlocks::allocate(40);
    std::memset(a, 0xab, 40);  // all of it is ours to write
    smallBlocks::free(a, 40);
    void* other = smallBlocks::allocate(100);
    EXPECT_NE(other, a) << "a larger request never gets a smaller block";
    void* again = smallBlocks::allocate(33);
    EXPECT_EQ(again, a) << "33 and 40 bytes are one size step: the freed block comes back";
    void* fresh = smallBlocks::allocate(40);
    EXPECT_NE(fresh, a) << "a block is handed out once";
    void* large = smallBlocks::allocate(4000);
    std::memset(large, 0, 4000);
    // The block at a is freed once, as again with 33, the size of its latest request; listing a as
    // well would free it twice.
    for (auto [p, size] : {std::pair{other, 100}, {again, 33}, {fresh, 40}, {large, 4000}})
        smallBlocks::free(p, std::size_t(size));
}

TEST(SmallBlocks, AVectorOverThemKeepsItsItemsAsItGrowsPastTheLargestBlock) {
    std::vector<int, SmallBlockAllocator<int>> v;
    for (int i = 0; i < 1000; ++i) v.push_back(i * 3);  // 4000 bytes: from small blocks to the heap
    int wrong = 0;
    for (int i = 0; i < 1000; ++i) wrong += v[std::size_t(i)] != i * 3;
    EXPECT_EQ(wrong, 0);
}

TEST(SmallBlocks, BlocksTakenTogetherFromTheHeapNeverOverlap) {
    // Far more than one helping of room for 48-byte blocks: each filled whole with its own number.
    std::vector<unsigned char*> blocks;
    for (int i = 0; i < 400; ++i) {
        auto* p = static_cast<unsigned char*>(smallBlocks::allocate(48));
        std::memset(p, i & 0xff, 48);
        blocks.push_back(p);
    }
    // Reading starts only after all 400 blocks are filled, so a later fill that ran into an
    // earlier block is seen.
    int spoilt = 0;
    for (int i = 0; i < 400; ++i)
        for (int k = 0; k < 48; ++k) spoilt += blocks[std::size_t(i)][k] != (i & 0xff);
    EXPECT_EQ(spoilt, 0);
    for (unsigned char* p : blocks) smallBlocks::free(p, 48);
}
