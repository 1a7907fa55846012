// Fitting a bitmap into a display box, and reading a packed DIB's header.
#include "hostlib/common/lcc.h"
#include "platform/kernel/memory/globalmem.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

namespace {

// Checks two helpers against tables of cases: one scales an image's dimensions into a box, the
// other reads size, depth and palette count from a packed DIB in global memory. In the scaling
// tests and the table of refused DIBs, the output is pre-filled with values no right answer has,
// so a helper that returns without writing is caught. Header builds a plausible header, MakeDib
// copies it into a global block, and the DIB tests free that block themselves.
TEST(GetBmpRectSize, FitsKeepingTheAspectRatioWithoutEnlarging) {
    // The tighter side decides and the other follows: 640x480 in a 62x75 box is bound by the
    // width, and 480 * 62 / 640 = 46.5 becomes 47. For 10000x1 the height would scale to 0.01 and
    // is held at 1. With INT_MAX the products no longer fit in 32 bits.
    struct Case {
        const char* story;
        int width, height;
        RECT box;
        SIZE expected;
    } cases[] = {
        {"wide image meets the box's sides", 1000, 100, {0, 0, 100, 100}, {100, 10}},
        {"tall image meets top and bottom", 100, 1000, {0, 0, 100, 100}, {10, 100}},
        {"4:3 photo in the file dialog's preview", 640, 480, {278, 5, 340, 80}, {62, 47}},
        {"640x480 in a 62x46 box is height-bound", 640, 480, {0, 0, 62, 46}, {61, 46}},
        {"only the height is too large", 50, 200, {0, 0, 100, 100}, {25, 100}},
        {"smaller than the box keeps its size", 20, 10, {0, 0, 100, 100}, {20, 10}},
        {"exactly the box's size", 100, 100, {0, 0, 100, 100}, {100, 100}},
        {"the other side rounds to nearest", 3, 2, {0, 0, 2, 2}, {2, 1}},
        {"a half rounds up", 4, 1, {0, 0, 2, 2}, {2, 1}},
        {"a sliver keeps one pixel", 10000, 1, {0, 0, 100, 100}, {100, 1}},
        {"box away from the origin", 400, 100, {10, 20, 110, 70}, {100, 25}},
        {"dimensions near the integer limit", INT_MAX, INT_MAX / 2, {0, 0, 1000, 1000}, {1000, 500}},
    };
    for (const Case& c : cases) {
        SIZE size{-1, -1};
        EXPECT_TRUE(LCC_GetBmpRectSize(&size, c.width, c.height, c.box, 0)) << c.story;
        EXPECT_EQ(size.cx, c.expected.cx) << c.story;
        EXPECT_EQ(size.cy, c.expected.cy) << c.story;
    }
}

TEST(GetBmpRectSize, NothingToShowGivesZeroSize) {
    struct Case {
        const char* story;
        int width, height;
        RECT box;
    } cases[] = {
        {"zero width", 0, 10, {0, 0, 100, 100}},      {"zero height", 10, 0, {0, 0, 100, 100}},
        {"negative width", -5, 10, {0, 0, 100, 100}}, {"empty box", 10, 10, {50, 50, 50, 90}},
        {"inverted box", 10, 10, {100, 100, 0, 0}},
    };
    for (const Case& c : cases) {
        // Finding 0 instead of 7 shows that a refused call still writes the size, so a caller that
        // ignores the result has nothing to draw.
        SIZE size{7, 7};
        EXPECT_FALSE(LCC_GetBmpRectSize(&size, c.width, c.height, &c.box, 0)) << c.story;
        EXPECT_EQ(size.cx, 0) << c.story;
        EXPECT_EQ(size.cy, 0) << c.story;
    }
    EXPECT_FALSE(LCC_GetBmpRectSize(nullptr, 10, 10, RECT{0, 0, 10, 10}, 0));
}

// A packed DIB: the header followed by room for a palette and pixels.
HGLOBAL MakeDib(const BITMAPINFOHEADER& header, SIZE_T extra = 64) {
    // GHND gives a movable, zeroed block, hence the lock around the copy. The request is 40 + 64
    // bytes whatever dimensions the header claims, and the 640x480 case still succeeds, so reading
    // the info must not depend on the pixels being present. The caller frees the block.
    HGLOBAL dib = GlobalAlloc(GHND, sizeof header + extra);
    std::memcpy(GlobalLock(dib), &header, sizeof header);
    GlobalUnlock(dib);
    return dib;
}

BITMAPINFOHEADER Header(LONG width, LONG height, WORD bits, DWORD colorsUsed = 0) {
    BITMAPINFOHEADER h{};
    h.biSize = sizeof h;
    h.biWidth = width;
    h.biHeight = height;
    h.biPlanes = 1;
    h.biBitCount = bits;
    h.biClrUsed = colorsUsed;
    return h;
}

TEST(DibInfo, WidthAndHeightInTheSecondAndThirdWords) {
    // A zero biClrUsed means a full palette up to 8 bits (1 << 8 = 256, 1 << 1 = 2) and none at 24
    // bits, while an explicit 6 is kept. A negative height marks top-down rows and is reported as
    // its magnitude.
    struct Case {
        const char* story;
        BITMAPINFOHEADER header;
        LCCDIBINFO expected;
    } cases[] = {
        {"24-bit photo", Header(640, 480, 24), {24, 640, 480, 0}},
        {"top-down rows", Header(640, -480, 24), {24, 640, 480, 0}},
        {"8-bit with a full palette", Header(16, 8, 8), {8, 16, 8, 256}},
        {"4-bit with a short palette", Header(3, 5, 4, 6), {4, 3, 5, 6}},
        {"1-bit", Header(1, 1, 1), {1, 1, 1, 2}},
    };
    for (const Case& c : cases) {
        HGLOBAL dib = MakeDib(c.header);
        LCCDIBINFO info;
        EXPECT_TRUE(LCC_DibInfo(dib, &info)) << c.story;
        // Reading the record as raw words pins its layout: width at byte 4 and height at byte 8,
        // even if the fields are renamed or reordered.
        const DWORD* words = reinterpret_cast<const DWORD*>(&info);
        EXPECT_EQ(LONG(words[1]), c.expected.lWidth) << c.story;
        EXPECT_EQ(LONG(words[2]), c.expected.lHeight) << c.story;
        EXPECT_EQ(info.dwBitCount, c.expected.dwBitCount) << c.story;
        EXPECT_EQ(info.dwColorsUsed, c.expected.dwColorsUsed) << c.story;
        GlobalFree(dib);
    }
}

TEST(DibInfo, UnusableBlocksGiveFalseAndAZeroRecord) {
    BITMAPINFOHEADER core = Header(10, 10, 24);
    // The other fields stay valid, so the header size alone must cause the refusal.
    core.biSize = 12;
    BITMAPINFOHEADER oversized = Header(10, 10, 24);
    // 4096 bytes reach far past the 104 requested for the block.
    oversized.biSize = 4096;
    // The blocks are allocated while this table is initialised and freed one by one in the loop.
    // INT32_MIN is refused because its magnitude, 2147483648, does not fit a LONG.
    struct Case {
        const char* story;
        HGLOBAL dib;
    } cases[] = {
        {"no handle", nullptr},
        {"block shorter than a header", GlobalAlloc(GHND, 20)},
        {"header size too small", MakeDib(core)},
        {"header size past the block", MakeDib(oversized)},
        {"zero width", MakeDib(Header(0, 10, 24))},
        {"zero height", MakeDib(Header(10, 0, 24))},
        {"height without a positive counterpart", MakeDib(Header(10, INT32_MIN, 24))},
    };
    for (const Case& c : cases) {
        LCCDIBINFO info;
        std::memset(&info, 0xAB, sizeof info);
        EXPECT_FALSE(LCC_DibInfo(c.dib, &info)) << c.story;
        EXPECT_EQ(info.lWidth, 0) << c.story;
        EXPECT_EQ(info.lHeight, 0) << c.story;
        if (c.dib)
            GlobalFree(c.dib);
    }
    // The stale handle value is passed on purpose: the call has to recognise it as dead before
    // touching the memory.
    HGLOBAL freed = MakeDib(Header(10, 10, 24));
    GlobalFree(freed);
    LCCDIBINFO info;
    EXPECT_FALSE(LCC_DibInfo(freed, &info)) << "a freed handle is not read";
    EXPECT_FALSE(LCC_DibInfo(nullptr, nullptr));
}

} // namespace
