/*
 * Exercises the global memory calls through their handles: allocation, locking, resizing, freeing
 * and the refusal of bad handles. The bytes are reached only through the pointer from GlobalLock.
 * The live block count is read before and after an operation, so a lost block or a block counted
 * twice shows up as a difference.
 */
#include "platform/kernel/memory/globalmem.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(GlobalMemory, BlockLifecycleAndCounter) {
    // A baseline instead of an assumed zero, since other code in the process may hold blocks.
    size_t before = kernel::LiveGlobalBlocks();
    HGLOBAL h = GlobalAlloc(GHND, 16);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(kernel::LiveGlobalBlocks(), before + 1);
    EXPECT_EQ(GlobalSize(h), 16u);
    auto* p = static_cast<unsigned char*>(GlobalLock(h));
    ASSERT_NE(p, nullptr);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(p[i], 0) << "GHND zero-fills, byte " << i;
    std::memset(p, 0xAB, 16);
    GlobalUnlock(h);
    h = GlobalReAlloc(h, 64, GMEM_MOVEABLE | GMEM_ZEROINIT);
    ASSERT_NE(h, nullptr);
    // Locked afresh because a moveable block may change address when it grows, which leaves the
    // earlier pointer stale.
    p = static_cast<unsigned char*>(GlobalLock(h));
    EXPECT_EQ(p[15], 0xAB) << "reallocation keeps the old bytes";
    EXPECT_EQ(p[16], 0) << "and zero-fills the new ones";
    GlobalUnlock(h);
    EXPECT_EQ(GlobalFree(h), nullptr);
    EXPECT_EQ(kernel::LiveGlobalBlocks(), before);
}

TEST(GlobalMemory, DoubleFreeAndStaleHandlesAreRefused) {
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 8);
    ASSERT_EQ(GlobalFree(h), nullptr);
    // Read after the first free, so an equal count below proves the refused second free did not
    // decrement it again.
    size_t live = kernel::LiveGlobalBlocks();
    EXPECT_EQ(GlobalFree(h), h) << "a second free returns the handle";
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
    EXPECT_EQ(GlobalLock(h), nullptr);
    EXPECT_EQ(GlobalSize(h), 0u);
    EXPECT_EQ(kernel::LiveGlobalBlocks(), live);

    // The slot is reused by the next block; the old handle must not reach it.
    HGLOBAL reused = GlobalAlloc(GMEM_MOVEABLE, 8);
    EXPECT_NE(reused, h);
    EXPECT_EQ(GlobalLock(h), nullptr);
    EXPECT_EQ(GlobalFree(h), h);
    EXPECT_NE(GlobalLock(reused), nullptr);
    GlobalUnlock(reused);
    EXPECT_EQ(GlobalFree(reused), nullptr);
}

TEST(GlobalMemory, ForgedHandlesAndAbsurdSizes) {
    EXPECT_EQ(GlobalLock(reinterpret_cast<HGLOBAL>(uintptr_t(0x1234))), nullptr);
    EXPECT_EQ(GlobalLock(reinterpret_cast<HGLOBAL>(uintptr_t(0x7fff0001))), nullptr);
    EXPECT_EQ(GlobalFree(nullptr), nullptr);
    EXPECT_EQ(GlobalAlloc(GHND, kernel::kMaxGlobalBlock + 1), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_NOT_ENOUGH_MEMORY));
}

TEST(GlobalMemory, LockCountAndZeroSizedBlocks) {
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 0);
    ASSERT_NE(h, nullptr);
    EXPECT_NE(GlobalLock(h), nullptr);
    EXPECT_NE(GlobalLock(h), nullptr);
    // The low byte of the flags holds the lock count, here two.
    EXPECT_EQ(GlobalFlags(h), 2u);
    // The result tells whether the block is still locked: 2 to 1 gives TRUE, 1 to 0 gives FALSE,
    // which is no failure here.
    EXPECT_TRUE(GlobalUnlock(h)) << "still locked once";
    EXPECT_FALSE(GlobalUnlock(h));
    EXPECT_EQ(GlobalFree(h), nullptr);
}
