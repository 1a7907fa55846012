// Images opened from files decode on first use: every accessor, conversion and thumbnail gives what
// the image decoded at once would give, a thumbnail never decodes the full image, and a file that
// changes after opening fails cleanly.
#include "hostlib/image/dibsource.h"
#include "hostlib/image/pendingfile.h"
#include "hostlib/image/vizfuncs.h"
#include "tests/common/corpus.h"
#include "tests/image/image_files.h"
#include "tests/image/image_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

using namespace imagetest;
namespace fs = std::filesystem;

namespace {

// Every byte of two blocks (header, palette and pixels).
bool SameBlock(HGLOBAL a, HGLOBAL b) {
    // Two null handles count as different, so a pair of failed decodes cannot pass as equal.
    // Comparing the sizes first keeps memcmp within both blocks.
    if (!a || !b || GlobalSize(a) != GlobalSize(b))
        return false;
    // Both blocks are locked inside this expression, and the result is kept in a variable so that
    // both can be unlocked before returning.
    bool same = std::memcmp(GlobalLock(a), GlobalLock(b), GlobalSize(a)) == 0;
    GlobalUnlock(a);
    GlobalUnlock(b);
    return same;
}

// Differences are in 8-bit levels for images of any depth, and each colour channel of each pixel
// counts as one value.
struct ChannelDifference {
    int most = 0;
    double mean = 0;
    double within12 = 0; // share of channel values no more than 12 levels apart
};

// Walks the size of the first image, so the second must be at least as large; callers make sure of
// equal sizes beforehand. With no pixels all fields stay zero, which passes an upper limit on the
// mean but fails a lower limit on within12.
ChannelDifference Compare(const PViz& a, const PViz& b) {
    ChannelDifference d;
    long long sum = 0, count = 0, close = 0;
    for (int y = 0; y < a.GetImageHeight(); ++y)
        for (int x = 0; x < a.GetImageWidth(); ++x) {
            auto p = At16(a, x, y), q = At16(b, x, y);
            for (int c = 0; c < 3; ++c) {
                // Dividing by 257 turns a 16-bit difference into 8-bit levels, 65535 becoming 255.
                // The division truncates, so deep samples less than 257 apart count as equal.
                int diff = std::abs(int(p[c]) - int(q[c])) / 257;
                d.most = std::max(d.most, diff);
                sum += diff, ++count, close += diff <= 12;
            }
        }
    d.mean = count ? double(sum) / double(count) : 0;
    d.within12 = count ? double(close) / double(count) : 0;
    return d;
}

class DeferredTest : public ImageFolderTest {};

// The files every case runs on; JPEG thumbnails come from a scaled inverse DCT and may differ a little.
std::vector<SampleFile> Samples(const ImageFolderTest& t) {
    // The last field is true for the JPEG files alone; the thumbnail test reads it to choose
    // between loose limits and byte equality.
    return {
        {t.Path("photo.bmp"), SampleKind::Bmp24, false}, {t.Path("palette.bmp"), SampleKind::Bmp8, false},
        {t.Path("mono.bmp"), SampleKind::Bmp1, false},   {t.Path("photo.png"), SampleKind::Png24, false},
        {t.Path("deep.png"), SampleKind::Png48, false},  {t.Path("grey16.png"), SampleKind::PngGrey16, false},
        {t.Path("photo.jpg"), SampleKind::Jpeg, true},   {t.Path("grey.jpg"), SampleKind::JpegGrey, true},
    };
}

TEST_F(DeferredTest, OpenKnowsTheFactsAndTheFirstAccessDecodesTheSameBlock) {
    for (const SampleFile& file : Samples(*this)) {
        // An odd width leaves padding at the row ends: 301 pixels of 3 bytes are 903 bytes, stored
        // as 904. SameBlock compares those bytes too.
        ASSERT_TRUE(WriteSample(file, 301, 203)) << file.Name();
        HGLOBAL eager = viz::img::LoadImageFile(file.path);
        ASSERT_NE(eager, nullptr) << file.Name();
        PViz decoded;
        ASSERT_TRUE(decoded.Attach(eager));
        PViz image;
        ASSERT_TRUE(VIZ_OpenImageDeferred(file.path.c_str(), &image, 15, 0)) << file.Name();
        // The order matters from here on: the facts must be read while the image is still pending,
        // because GetHandle below decodes it and would hide a getter that decodes by itself.
        ASSERT_NE(image.PendingSource(), nullptr) << file.Name();
        EXPECT_FALSE(image.IsEmpty());
        EXPECT_EQ(image.GetImageType(), decoded.GetImageType()) << file.Name();
        EXPECT_EQ(image.GetImageWidth(), 301) << file.Name();
        EXPECT_EQ(image.GetImageHeight(), 203) << file.Name();
        EXPECT_EQ(image.GetDpmX(), decoded.GetDpmX()) << file.Name();
        EXPECT_EQ(image.GetDpmY(), decoded.GetDpmY()) << file.Name();
        EXPECT_NE(image.PendingSource(), nullptr) << "facts alone decode nothing, " << file.Name();
        EXPECT_TRUE(SameBlock(image.GetHandle(), decoded.GetHandle())) << file.Name();
        // The handle request has decoded the image, and with that the pending source is gone.
        EXPECT_EQ(image.PendingSource(), nullptr);
    }
}

TEST_F(DeferredTest, ThumbnailsMatchThoseOfTheDecodedImageAndLeaveItPending) {
    struct Box {
        int width, height;
    };
    const Box boxes[] = {{160, 120}, {55, 55}, {7, 90}, {150, 101}, {400, 400}};
    for (const SampleFile& file : Samples(*this)) {
        ASSERT_TRUE(WriteSample(file, 640, 427)) << file.Name();
        PViz decoded;
        ASSERT_TRUE(decoded.Attach(viz::img::LoadImageFile(file.path))) << file.Name();
        // One pending image serves all the boxes and the rescale after them, so the last check of
        // this test covers six reductions in a row.
        PViz image;
        ASSERT_TRUE(VIZ_OpenImageDeferred(file.path.c_str(), &image, 15, 0));
        for (const Box& box : boxes) {
            // The calls take the box in these variables and return the thumbnail's real size in
            // them, so each call needs its own copy of the box.
            int w = box.width, h = box.height, ew = box.width, eh = box.height;
            HGLOBAL lazy = nullptr, eager = nullptr;
            ASSERT_TRUE(VIZ_CreateThumbnailFromVIZ(&image, &lazy, &w, &h)) << file.Name();
            ASSERT_TRUE(VIZ_CreateThumbnailFromVIZ(&decoded, &eager, &ew, &eh)) << file.Name();
            EXPECT_EQ(w, ew);
            EXPECT_EQ(h, eh);
            PViz a, b;
            ASSERT_TRUE(a.Attach(lazy));
            ASSERT_TRUE(b.Attach(eager));
            EXPECT_EQ(a.GetImageType(), b.GetImageType())
                << file.Name() << " in " << box.width << "x" << box.height;
            EXPECT_EQ(a.GetDpmX(), b.GetDpmX());
            ChannelDifference d = Compare(a, b);
            // Scaled JPEG thumbnails are held to a small mean and to 95 percent of the values
            // within 12 levels. The largest difference is left unlimited, since a single sharp
            // edge may exceed any useful bound.
            if (file.scaledDct) {
                // Sharp edges differ most; tiny thumbnails cut their edge boxes elsewhere.
                if (std::min(w, h) >= 16) {
                    EXPECT_LE(d.mean, 2.5) << file.Name() << " in " << box.width << "x" << box.height;
                    EXPECT_GE(d.within12, 0.95) << file.Name() << " in " << box.width << "x" << box.height;
                }
            } else {
                EXPECT_TRUE(SameBlock(a.GetHandle(), b.GetHandle()))
                    << file.Name() << " in " << box.width << "x" << box.height << ", most " << d.most;
            }
        }
        PViz fitted;
        int w = 100, h = 100;
        // The sizes again come back changed: 640 by 427 is wider than high, so the width fills the
        // box of 100.
        ASSERT_TRUE(VIZ_RescaleFromVIZ2VIZ(&image, &fitted, &w, &h));
        EXPECT_EQ(fitted.GetImageWidth(), 100);
        EXPECT_NE(image.PendingSource(), nullptr) << "a thumbnail keeps no full image, " << file.Name();
    }
}

TEST_F(DeferredTest, ThumbnailBoxesStayCloseToPlainAreaAveraging) {
    // Boxes that divide the size evenly are the area average itself; others blur sharp edges by up
    // to a box, and a short last box must weigh only what it covers or the whole picture shifts.
    struct Case {
        int width, height, boxWidth, boxHeight;
        int most;
        double mean;
    };
    // 640 by 480 divides by 4 both ways, so only rounding may differ and one level is allowed. 997
    // / 160 is about 6.23 and 997 / 333 about 2.99, so there no whole number of pixels fits a box,
    // and single values may differ by up to 48 while the mean stays low.
    const Case cases[] = {
        {640, 480, 160, 120, 1, 0.5}, {997, 601, 160, 120, 48, 1.3}, {997, 601, 333, 200, 48, 1.3}};
    for (const Case& c : cases) {
        auto photo = PhotoImage(1, c.width, c.height);
        HGLOBAL thumb = nullptr;
        int w = c.boxWidth, h = c.boxHeight;
        ASSERT_TRUE(VIZ_CreateThumbnailFromVIZ(photo.get(), &thumb, &w, &h));
        PViz boxed, area;
        ASSERT_TRUE(boxed.Attach(thumb));
        // Uses w and h as the thumbnail call left them, so both images have the same size, as
        // Compare needs.
        ASSERT_TRUE(area.GenerateImageW(photo.get(), 7, w, h));
        ChannelDifference d = Compare(boxed, area);
        EXPECT_LE(d.most, c.most) << c.width << "x" << c.height << " in " << w << "x" << h;
        EXPECT_LE(d.mean, c.mean) << c.width << "x" << c.height << " in " << w << "x" << h;
    }
}

TEST_F(DeferredTest, CopiesConversionsAndDetachActAsOnTheDecodedImage) {
    SampleFile file{Path("photo.png"), SampleKind::Png24, false};
    ASSERT_TRUE(WriteSample(file, 120, 80));
    PViz decoded;
    ASSERT_TRUE(decoded.Attach(viz::img::LoadImageFile(file.path)));
    // Counted after the decoded reference exists and checked after the inner scope has destroyed
    // its images, so any difference is a block that the operations inside left behind or freed
    // once too often.
    size_t before = kernel::LiveGlobalBlocks();
    {
        PViz image;
        ASSERT_TRUE(VIZ_OpenImageDeferred(file.path.c_str(), &image, 15, 0));
        PViz copy(image);
        EXPECT_NE(copy.PendingSource(), nullptr) << "a copy of a pending image is pending too";
        // Copies the image out of a temporary that is destroyed at the end of this statement.
        // Again only the type matters, as the conversion replaces the pixel.
        PViz grey = *Make(5, 1, 1);
        ASSERT_TRUE(grey.ConvertImage(&image, 0, 0, 0, nullptr, 0, 100));
        PViz greyFromDecoded = *Make(5, 1, 1);
        ASSERT_TRUE(greyFromDecoded.ConvertImage(&decoded, 0, 0, 0, nullptr, 0, 100));
        EXPECT_TRUE(SameBlock(grey.GetHandle(), greyFromDecoded.GetHandle()));
        // A pending target converts without decoding itself: only its type counts.
        PViz target;
        ASSERT_TRUE(VIZ_OpenImageDeferred(file.path.c_str(), &target, 15, 0));
        ASSERT_TRUE(target.ConvertImage(&grey, 0, 0, 0, nullptr, 0, 100));
        // The target keeps its own true colour type although its source is grey.
        EXPECT_EQ(target.GetImageType(), viz::kImageTrueColor);
        EXPECT_EQ(At(target, 5, 5), At(grey, 5, 5));
        // Detaching a pending image decodes it first, then hands the block to the caller and
        // leaves the image empty. The caller must free the block, or the count at the end is off
        // by one.
        HGLOBAL detached = copy.Detach();
        EXPECT_TRUE(SameBlock(detached, decoded.GetHandle()));
        EXPECT_TRUE(copy.IsEmpty());
        GlobalFree(detached);
        // Attaches a duplicate because the image takes over the block it is given; passing the
        // handle itself would give one block two owners.
        ASSERT_TRUE(image.Attach(viz::img::DuplicateBlock(decoded.GetHandle())));
        EXPECT_EQ(image.PendingSource(), nullptr) << "Attach ends the pending state";
    }
    EXPECT_EQ(kernel::LiveGlobalBlocks(), before);
}

// Opening reads the facts, and the pixels come later, so the file can change in between. Each kind
// of change must end in a plain failure and an empty image, without a leaked block.
TEST_F(DeferredTest, AFileChangedAfterOpeningFailsCleanly) {
    enum class Change { Removed, Truncated, OtherSize, Garbage };
    for (Change change : {Change::Removed, Change::Truncated, Change::OtherSize, Change::Garbage}) {
        SampleFile file{Path("changing.jpg"), SampleKind::Jpeg, true};
        ASSERT_TRUE(WriteSample(file, 90, 60));
        // Two images are opened on the same file so that the thumbnail and the conversion each
        // meet the change as a first access.
        PViz image, thumbSource, grey = *Make(5, 1, 1);
        ASSERT_TRUE(VIZ_OpenImageDeferred(file.path.c_str(), &image, 15, 0));
        ASSERT_TRUE(VIZ_OpenImageDeferred(file.path.c_str(), &thumbSource, 15, 0));
        size_t before = kernel::LiveGlobalBlocks();
        // OtherSize writes a perfectly readable JPEG, 91 pixels wide instead of 90, so the failure
        // must come from noticing that it is no longer the file that was opened. The temporary
        // stream in the last branch closes at the end of its statement, so the text is in the file
        // before the reads below.
        if (change == Change::Removed)
            fs::remove(file.path);
        else if (change == Change::Truncated)
            fs::resize_file(file.path, fs::file_size(file.path) / 2);
        else if (change == Change::OtherSize)
            ASSERT_TRUE(WriteSample(file, 91, 60));
        else
            std::ofstream(fs::path(file.path), std::ios::binary | std::ios::trunc) << "not an image";
        HGLOBAL thumb = nullptr;
        int w = 30, h = 30;
        EXPECT_FALSE(VIZ_CreateThumbnailFromVIZ(&thumbSource, &thumb, &w, &h)) << int(change);
        // A failed call leaves both the handle and the sizes as they were, so the caller can still
        // use its box.
        EXPECT_EQ(thumb, nullptr);
        EXPECT_EQ(w, 30) << "the sizes stay on failure";
        EXPECT_FALSE(grey.ConvertImage(&image, 0, 0, 0, nullptr, 0, 100)) << int(change);
        // Holds only after the failed conversion above: until its first access a pending image
        // does not count as empty. From here on the getters give zero or null instead of trying
        // again.
        EXPECT_TRUE(image.IsEmpty());
        EXPECT_EQ(image.GetImageWidth(), 0);
        EXPECT_EQ(image.GetBIH(), nullptr);
        EXPECT_EQ(image.Detach(), nullptr);
        // The count taken earlier includes the block of the grey image, so it also shows that the
        // failed conversion left the target's block alone.
        EXPECT_EQ(kernel::LiveGlobalBlocks(), before) << int(change);
    }
}

TEST(DeferredCorpus, EveryFileOpensWithTheFactsOfItsDecodedImageAndOnlyDecodedFilesOpenWhole) {
    const std::string corpus = lcctest::CorpusFolder();
    ASSERT_TRUE(fs::is_directory(corpus)) << lcctest::CorpusMissing(corpus);
    int compared = 0;
    for (const auto& entry : fs::recursive_directory_iterator(corpus)) {
        // Leaves out files above 8 MiB, 8 << 20 being 8388608 bytes.
        if (!entry.is_regular_file() || entry.file_size() > (8u << 20))
            continue;
        std::wstring path = entry.path().wstring();
        HGLOBAL eager = viz::img::LoadImageFile(path);
        PViz image, whole;
        BOOL opened = VIZ_OpenImageDeferred(path.c_str(), &image, 15, 0);
        // The plain open succeeds exactly when the pixels decode.
        EXPECT_EQ(VIZ_OpenImage2VIZ(path.c_str(), &whole, 15, 0), eager ? TRUE : FALSE) << entry.path();
        // Holds whether the open succeeded or not: the plain open never leaves a source pending.
        EXPECT_EQ(whole.PendingSource(), nullptr) << entry.path();
        if (!eager) {
            // Broken pixel data may pass the header: then the first access fails, never crashes.
            if (opened) {
                EXPECT_EQ(image.GetHandle(), nullptr) << entry.path();
            }
            continue;
        }
        // The eager block is compared before it is attached below, while the handle still belongs
        // to this test.
        EXPECT_TRUE(SameBlock(whole.GetHandle(), eager)) << entry.path();
        PViz decoded;
        ASSERT_TRUE(decoded.Attach(eager));
        ASSERT_TRUE(opened) << entry.path();
        EXPECT_EQ(image.GetImageType(), decoded.GetImageType()) << entry.path();
        EXPECT_EQ(image.GetImageWidth(), decoded.GetImageWidth()) << entry.path();
        EXPECT_EQ(image.GetImageHeight(), decoded.GetImageHeight()) << entry.path();
        EXPECT_EQ(image.GetDpmX(), decoded.GetDpmX()) << entry.path();
        EXPECT_EQ(image.GetDpmY(), decoded.GetDpmY()) << entry.path();
        // Comes last because it decodes the image; the facts above have to be compared while they
        // still stem from the header.
        EXPECT_TRUE(SameBlock(image.GetHandle(), decoded.GetHandle())) << entry.path();
        ++compared;
    }
    // Without a lower bound the test would pass on a folder in which no file decodes, having
    // compared nothing.
    EXPECT_GT(compared, 100) << "the corpus holds hundreds of readable images";
}

} // namespace
