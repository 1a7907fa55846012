// Every file of the corpus is opened. Valid images decode, and what ReadFacts says from the header
// matches the decoded block; invalid ones fail; none leaves a block behind.
#include "tests/common/corpus.h"
#include "tests/image_codec/testutil.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace codectest {
namespace {

// Either leaves the outcome unchecked, for files whose result may vary; the block counts, and the
// header facts if the file decodes, are still checked.
enum class Expect { Decodes, Fails, Either };

// The comparison is exact: the dot is part of the extension and case counts.
bool HasExtension(const std::string& path, std::initializer_list<const char*> extensions) {
    std::string ext = std::filesystem::path(path).extension().string();
    for (const char* e : extensions)
        if (ext == e)
            return true;
    return false;
}

// Expected() wants anything outside this list refused, so a suite with a new image extension needs
// it added here first.
bool IsImage(const std::string& path) {
    return HasExtension(path, {".bmp", ".png", ".jpg", ".tif", ".tiff", ".gif"});
}

// PngSuite marks its deliberately broken files with a leading x.
Expect ForPngSuite(const std::string& name) {
    return name[0] == 'x' ? Expect::Fails : Expect::Decodes;
}

// The folder decides before the name: crashers must fail except for one file that may go either
// way, bad palettes may go either way, and the rest must decode.
Expect ForLibpng(const std::string& path, const std::string& name) {
    if (path.find("/crashers/") != std::string::npos)
        return name == "empty_ancillary_chunks.png" ? Expect::Either : Expect::Fails;
    if (path.find("/badpal/") != std::string::npos)
        return Expect::Either;
    return Expect::Decodes;
}

Expect ForJpeg(const std::string& name) {
    // 12-bit samples are beyond the 8-bit library.
    return name == "monkey12.jpg" || name == "testorig12.jpg" ? Expect::Fails : Expect::Decodes;
}

// Only the names listed here may go either way; a file added to the suite must decode unless it
// gets an entry.
Expect ForTiff(const std::string& name) {
    static const std::set<std::string> either = {
        "test_ifd_loop_to_self.tif", "test_ifd_loop_to_first.tif", "test_ifd_loop_subifd.tif",
        "test_float64_predictor2_le_lzw.tif", "test_float64_predictor2_be_lzw.tif",
        "webp_lossless_rgba_alpha_fully_opaque.tif",
        // A regression file for a fax decoding fix newer than the system's libtiff, which reports
        // errors in its strips.
        "testfax3_bug_513.tiff"};
    return either.count(name) ? Expect::Either : Expect::Decodes;
}

// The folder sets how strict the check is: files under g and html must decode, and those under b
// must fail only if named in the refused list, otherwise either result passes. Files in other
// folders of the suite may go either way.
Expect ForBmpSuite(const std::string& path, const std::string& name) {
    static const std::set<std::string> refused = {
        "badbitcount.bmp",    "badplanes.bmp", "badheadersize.bmp", "badwidth.bmp",
        "badpalettesize.bmp", "reallybig.bmp", "rletopdown.bmp",    "shortfile.bmp"};
    if (path.find("/g/") != std::string::npos || path.find("/html/") != std::string::npos)
        return Expect::Decodes;
    if (path.find("/b/") != std::string::npos)
        return refused.count(name) ? Expect::Fails : Expect::Either;
    return Expect::Either;
}

// The extension test comes first, so a text file or other stray in a suite is still opened and
// must be refused, whatever its suite's rule says. A suite with no rule of its own, such as
// giflib, falls through to the end, where every image must decode.
Expect Expected(const std::string& path) {
    std::string name = std::filesystem::path(path).filename().string();
    if (!IsImage(path))
        return Expect::Fails;
    if (path.find("/pngsuite/") != std::string::npos)
        return ForPngSuite(name);
    if (path.find("/libpng-testpngs/") != std::string::npos)
        return ForLibpng(path, name);
    if (path.find("/libjpeg-turbo-testimages/") != std::string::npos)
        return ForJpeg(name);
    if (path.find("/libtiff-testimages/") != std::string::npos)
        return ForTiff(name);
    if (path.find("/bmpsuite/") != std::string::npos)
        return ForBmpSuite(path, name);
    return Expect::Decodes;
}

// Compares two separate readings of one file: the facts from the header alone against the decode.
// Size, type code and density come from the block itself, format and bits per pixel from the facts
// the decode filled in. A failed ASSERT leaves only this function, so the sweep goes on to the
// next file.
void CheckFactsMatch(const std::string& path, const Image& image) {
    viz::ImageFacts header;
    ASSERT_TRUE(viz::ReadFacts(Wide(path), &header)) << path;
    const viz::ImageFacts& decoded = image.Facts();
    EXPECT_EQ(header.format, decoded.format) << path;
    EXPECT_EQ(header.width, image.Width()) << path;
    EXPECT_EQ(header.height, image.Height()) << path;
    EXPECT_EQ(header.typeCode, image.TypeCode()) << path;
    EXPECT_EQ(header.dpmX, image.DpmX()) << path;
    EXPECT_EQ(header.bitsPerPixel, decoded.bitsPerPixel) << path;
}

// Returns void because the ASSERT macros need it; a missing folder ends the suite here with the
// corpus message instead of an exception from the iterator.
void SweepSuite(const std::string& suite) {
    ASSERT_TRUE(std::filesystem::is_directory(CorpusPath(suite)))
        << lcctest::CorpusMissing(CorpusPath(suite));
    size_t opened = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(CorpusPath(suite))) {
        if (!entry.is_regular_file())
            continue;
        std::string path = entry.path().string();
        // Counted afresh for each file, so one leak is reported against its own path and does not
        // fail the files after it.
        size_t before = kernel::LiveGlobalBlocks();
        Expect expect = Expected(path);
        {
            // The inner scope destroys the image before the last count below; a valid image still
            // holds its block inside it.
            Image image = Image::Decode(path);
            ++opened;
            if (expect == Expect::Decodes) {
                EXPECT_TRUE(image.Valid()) << "should decode: " << path;
            }
            if (expect == Expect::Fails) {
                EXPECT_FALSE(image.Valid()) << "should fail: " << path;
            }
            // An invalid image should own nothing, so the count must be back to its start while
            // the object is still alive.
            if (image.Valid())
                CheckFactsMatch(path, image);
            else
                EXPECT_EQ(before, kernel::LiveGlobalBlocks()) << "failure left a block: " << path;
        }
        EXPECT_EQ(before, kernel::LiveGlobalBlocks()) << path;
    }
    // Guards against a sweep that passes because the folder is nearly empty. Every regular file
    // counts, images or not, so six are enough.
    EXPECT_GT(opened, 5u) << lcctest::CorpusMissing(CorpusPath(suite));
}

TEST(CorpusSweep, PngSuite) {
    SweepSuite("pngsuite");
}
TEST(CorpusSweep, LibpngTestImages) {
    SweepSuite("libpng-testpngs");
}
TEST(CorpusSweep, JpegTestImages) {
    SweepSuite("libjpeg-turbo-testimages");
}
TEST(CorpusSweep, TiffTestImages) {
    SweepSuite("libtiff-testimages");
}
TEST(CorpusSweep, GifPictures) {
    SweepSuite("giflib");
}
TEST(CorpusSweep, BmpSuite) {
    SweepSuite("bmpsuite");
}

} // namespace
} // namespace codectest
