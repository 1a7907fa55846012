// Creation of every type code, ownership of the block through copies, Attach and Detach.
#include "hostlib/image/pviz.h"
#include "tests/image/image_fixture.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace imagetest;

namespace {

// What the header of a new image must say for one type code; `colours` is the expected biClrUsed,
// 0 where there is no palette.
struct TypeLayout {
    int type;
    int bits;
    int colours;
    DWORD compression;
};

// Some types differ in one field only: 6 and 7 are both 16-bit and told apart by compression, as
// type 10 is from both, while 3 and 5 share the whole row and 2 and 4 do too.
const TypeLayout kLayouts[] = {
    {0, 1, 2, BI_RGB},  {1, 24, 0, BI_RGB},  {2, 4, 16, BI_RGB},           {3, 8, 256, BI_RGB},
    {4, 4, 16, BI_RGB}, {5, 8, 256, BI_RGB}, {6, 16, 0, BI_RGB},           {7, 16, 0, BI_BITFIELDS},
    {8, 32, 0, BI_RGB}, {9, 48, 0, BI_RGB},  {10, 16, 0, viz::kDibGray16},
};

TEST(PVizCreate, EveryTypeCodeHasItsLayout) {
    for (const TypeLayout& t : kLayouts) {
        PViz image;
        ASSERT_TRUE(image.CreateImage(t.type, 5, 3, 0, nullptr, 0, 0, 15, 0, 0)) << t.type;
        EXPECT_EQ(image.GetImageType(), t.type);
        EXPECT_EQ(image.GetImageWidth(), 5);
        EXPECT_EQ(image.GetImageHeight(), 3);
        const BITMAPINFOHEADER* h = image.GetBIH();
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(h->biBitCount, t.bits) << t.type;
        EXPECT_EQ(h->biCompression, t.compression) << t.type;
        EXPECT_EQ(int(h->biClrUsed), t.colours) << t.type;
        // Rows are padded to whole 32-bit words, so the division must come before the times 4.
        // Five pixels take 4 bytes at 1 bit, 16 at 24 bits and 32 at 48 bits.
        size_t stride = (size_t(5) * t.bits + 31) / 32 * 4;
        EXPECT_EQ(h->biSizeImage, stride * 3) << t.type;
        // The last pixel of the last row is read, which also shows that the block reaches that
        // far.
        EXPECT_EQ(At(image, 4, 2), 0u) << "blank is black, type " << t.type;
    }
}

// Each refusal has its own cause: an empty side, a side too long though the area is small, an area
// too large (2.7 billion bytes) though neither side is as long as 70000, and the first code past
// the known types.
TEST(PVizCreate, RefusesAbsurdSizesAndUnknownTypes) {
    PViz image;
    EXPECT_FALSE(image.CreateImage(viz::kImageTrueColor, 0, 10, 0, nullptr, 0, 0, 15, 0, 0));
    EXPECT_FALSE(image.CreateImage(viz::kImageTrueColor, 70000, 10, 0, nullptr, 0, 0, 15, 0, 0));
    EXPECT_FALSE(image.CreateImage(viz::kImageTrueColor, 30000, 30000, 0, nullptr, 0, 0, 15, 0, 0));
    EXPECT_FALSE(image.CreateImage(11, 10, 10, 0, nullptr, 0, 0, 15, 0, 0));
    EXPECT_TRUE(image.IsEmpty());
}

TEST(PVizCreate, FromAnotherImagesInfoKeepsPaletteAndResolution) {
    // RGBQUAD stores blue, green, red, so the red of the third entry is 90.
    RGBQUAD palette[3] = {{10, 20, 30, 0}, {40, 50, 60, 0}, {70, 80, 90, 0}};
    PViz source;
    ASSERT_TRUE(source.CreateImage(viz::kImage256Colors, 4, 4, 0, palette, 3, 0, 15, 0, 0));
    source.GetBIH()->biXPelsPerMeter = 15748;
    PViz same, retyped;
    // Here 11 keeps the source's type, although the other overload refuses it as a type code; the
    // 1 passed further down asks for 24-bit instead.
    ASSERT_TRUE(same.CreateImage(source.GetBI(), 7, 2, 11, 15, 0, 0));
    EXPECT_EQ(same.GetImageType(), viz::kImage256Colors);
    EXPECT_EQ(same.GetImageWidth(), 7);
    EXPECT_EQ(same.GetDpmX(), 15748);
    EXPECT_EQ(same.GetBI()->bmiColors[2].rgbRed, 90);
    ASSERT_TRUE(retyped.CreateImage(source.GetBI(), 7, 2, 1, 15, 0, 0));
    EXPECT_EQ(retyped.GetImageType(), viz::kImageTrueColor);
    EXPECT_EQ(retyped.GetDpmX(), 15748);
}

TEST(PVizOwnership, CopiesOwnIndependentBlocksReleasedOnce) {
    size_t before = kernel::LiveGlobalBlocks();
    for (const TypeLayout& t : kLayouts) {
        auto original = Make(t.type, 3, 2, 0xFFFFFF);
        // White is read back from the original because that reading, for whichever type, is what
        // the copies must match.
        uint32_t white = At(*original, 0, 0);
        {
            PViz copy(*original);
            PViz assigned;
            assigned = copy;
            PViz& alias = assigned;
            assigned = alias; // self-assignment keeps the block
            EXPECT_NE(copy.GetHandle(), original->GetHandle());
            EXPECT_NE(assigned.GetHandle(), copy.GetHandle());
            // Writing through one copy must leave the other two images alone; a shared block would
            // turn them black here as well.
            Put(copy, 0, 0, 0);
            EXPECT_EQ(At(*original, 0, 0), white) << t.type;
            EXPECT_EQ(At(assigned, 0, 0), white) << t.type;
            // Three blocks: the original, the copy and the assigned image. Self-assignment must
            // add none.
            EXPECT_EQ(kernel::LiveGlobalBlocks(), before + 3);
        }
        EXPECT_EQ(kernel::LiveGlobalBlocks(), before + 1);
    }
    EXPECT_EQ(kernel::LiveGlobalBlocks(), before);
}

TEST(PVizOwnership, DetachHandsOverAndAttachTakesBack) {
    size_t before = kernel::LiveGlobalBlocks();
    auto image = Make(1, 4, 4, 0x123456);
    HGLOBAL block = image->Detach();
    EXPECT_TRUE(image->IsEmpty());
    EXPECT_EQ(image->GetImageType(), -1);
    // Destroying the emptied image must not free the detached block, which the count below
    // confirms.
    image.reset();
    EXPECT_EQ(kernel::LiveGlobalBlocks(), before + 1) << "the detached block is the caller's";
    PViz other;
    ASSERT_TRUE(other.Attach(block));
    EXPECT_EQ(At(other, 3, 3), 0x123456u);
    auto second = Make(5, 2, 2);
    // One block comes in and one goes out, so the count stays at one above the start, and `second`
    // is left owning nothing.
    ASSERT_TRUE(other.Attach(second->Detach())); // the first block is released here
    EXPECT_EQ(kernel::LiveGlobalBlocks(), before + 1);
}

TEST(PVizOwnership, AttachRefusesWhatIsNotADib) {
    // Sixteen bytes cannot hold even the 40-byte info header.
    HGLOBAL junk = GlobalAlloc(GHND, 16);
    HGLOBAL truncated = GlobalAlloc(GHND, sizeof(BITMAPINFOHEADER) + 10);
    // The header itself is complete, but 100 x 100 pixels at 24 bits need 30000 bytes and 10
    // follow it. Trusting the header would mean reading far past the block.
    auto* h = static_cast<BITMAPINFOHEADER*>(GlobalLock(truncated));
    *h = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 100, 100, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    GlobalUnlock(truncated);
    PViz image;
    EXPECT_FALSE(image.Attach(junk));
    EXPECT_FALSE(image.Attach(truncated)) << "claims more pixels than the block holds";
    EXPECT_FALSE(image.Attach(nullptr));
    EXPECT_TRUE(image.IsEmpty());
    // GlobalFree returns null on success, so this also shows that Attach did not free the block it
    // refused.
    EXPECT_EQ(GlobalFree(junk), nullptr) << "a refused block stays the caller's";
    EXPECT_EQ(GlobalFree(truncated), nullptr);
}

TEST(PVizOwnership, ExactCopyDuplicatesEveryByte) {
    auto source = Make(2, 5, 3);
    Put(*source, 1, 1, 0xFF0000);
    PViz copy;
    // With both sizes 0 the call makes an exact copy and keeps the 4-bit type, where a resampled
    // copy would come out as 24-bit.
    ASSERT_TRUE(copy.GenerateImageW(source.get(), 15, 0, 0));
    ASSERT_EQ(GlobalSize(copy.GetHandle()), GlobalSize(source->GetHandle()));
    // The comparison covers header, palette, pixels and row padding, not just what the decoder
    // shows.
    EXPECT_EQ(std::memcmp(copy.GetBIH(), source->GetBIH(), GlobalSize(copy.GetHandle())), 0);
    EXPECT_NE(copy.GetHandle(), source->GetHandle());
}

} // namespace
