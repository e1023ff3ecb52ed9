// The token heap: zero-filled blocks, growth past its first block, and reuse after Release.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "heap_pool.h"

namespace {

bool AllZero(const char* p, size_t n) {
    for (size_t i = 0; i < n; ++i)
        if (p[i]) return false;
    return true;
}

TEST(CHeapPool, HandsOutZeroedBlocksAcrossGrowthAndReuse) {
    CHeapPool pool;
    EXPECT_EQ(nullptr, pool.Alloc(8));  // no heap yet
    EXPECT_EQ(0, pool.Free(nullptr));
    ASSERT_EQ(1, pool.Create(64));
    EXPECT_EQ(0, pool.Free(nullptr));

    std::vector<char*> blocks;
    size_t sizes[] = {1, 15, 16, 17, 63, 64, 200, 5000, 3};
    for (int round = 0; round < 2; ++round) {
        blocks.clear();
        for (size_t n : sizes) {
            char* p = static_cast<char*>(pool.Alloc(n));
            ASSERT_NE(nullptr, p);
            EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(p) % 16);
            EXPECT_TRUE(AllZero(p, n)) << "round " << round << " size " << n;
            std::memset(p, 0x5A, n);  // dirty it for the next round
            blocks.push_back(p);
        }
        // no two blocks overlap
        for (size_t i = 0; i + 1 < blocks.size(); ++i)
            for (size_t j = i + 1; j < blocks.size(); ++j)
                EXPECT_TRUE(blocks[i] + sizes[i] <= blocks[j] || blocks[j] + sizes[j] <= blocks[i]);
        EXPECT_EQ(1, pool.Free(blocks[0]));
        pool.Release();
        EXPECT_EQ(0u, pool.BytesHandedOut());
    }
    pool.Destroy();
    EXPECT_EQ(nullptr, pool.Alloc(1));
}

}  // namespace
