// Files that the codecs once mishandled, found by fuzzing and by hand, kept as regression inputs in the
// shared reproducer folder. Each is refused or decoded at once, with little memory; every file in the
// folder is replayed, so a reproducer added there is covered without a new row.
#include "hostlib/image/codec/decoders.h"
#include "tests/afx/alloc_probe.h"
#include "tests/image_codec/testutil.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include <unistd.h>

namespace codectest {
namespace {

namespace fs = std::filesystem;

// What the decode of one reproducer gives, and the story of the fault it once showed.
enum class Outcome { Decodes, Refused };
struct ReproCase {
    const char* file;
    Outcome outcome;
    const char* story;
};

const ReproCase kCases[] = {
    {"rgb3_matteing.tif", Outcome::Decodes,
     "three samples and a Matteing alpha: read a sample past each row"},
    {"rgb3_extrasamples.tif", Outcome::Decodes, "three samples and an ExtraSamples alpha: the same overrun"},
    {"rgb3_planar_matteing.tif", Outcome::Decodes, "the same claim on separate planes"},
    {"rgb3_tiled_matteing.tif", Outcome::Decodes, "the same claim in tiles"},
    {"rgb3_tiled16_matteing.tif", Outcome::Decodes, "the same claim in tiles of 16-bit samples"},
    {"png_text_1900mb.png", Outcome::Refused, "a text chunk claiming 1.9 GB: allocated and zeroed"},
    {"png_text_chunk_min.png", Outcome::Refused, "the smallest file with such a chunk"},
    {"jpeg_arith_progressive_8497x39937.jpg", Outcome::Refused,
     "arithmetic-coded, 8497 x 39937 from 179 bytes with one scan: 2 GB and reported decoded"},
    // Its signature names no GIF version, so only the decoder itself (as the fuzz target calls it) reads it.
    {"gif_large_screen_tiny_frame.gif", Outcome::Refused,
     "a 25088 x 5440 screen around a 1 x 2 frame: every screen row written three times"},
    {"bmp_rle8_eob_20479x16384.bmp", Outcome::Decodes,
     "64 bytes of RLE8 claiming 20479 x 16384, only the end-of-bitmap code: the rows it skips were made one "
     "by "
     "one, 1 to 3 s for a thumbnail and 330 MB touched at full size"},
    {"bmp_rle4_eob_20479x16384.bmp", Outcome::Decodes, "the same in RLE4: 165 MB touched at full size"},
};

// Resident memory now, from the kernel's count of the process's pages.
size_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    size_t total = 0, resident = 0;
    statm >> total >> resident;
    return resident * size_t(sysconf(_SC_PAGESIZE));
}

// Far below what any reproducer once took, far above what a small file's decode needs besides its block.
constexpr size_t kMaxWorkingAllocation = 32u << 20;

std::string ReproDir() {
    const char* dir = std::getenv("DOD_REPRO_DIR");
    return dir ? dir : DOD_REPRO_DIR;
}

// The reproducers beside the checkout; a test without them fails and says where they come from.
bool HaveReproducers() {
    if (fs::is_directory(ReproDir()))
        return true;
    ADD_FAILURE() << "no reproducers at " << ReproDir()
                  << ": they come from the shared folder ../shared/repro beside the source tree "
                     "(the cache variable DOD_REPRO_DIR, or the environment variable of that name, names "
                     "another)";
    return false;
}

// Each decoder on the bytes themselves, whatever their signature, as the fuzz targets call them: the
// facts, the full image and a thumbnail.
void ReplayThroughEveryDecoder(const std::string& path) {
    using namespace viz::detail;
    using DecoderFn = bool (*)(Bytes, const DecodeOptions&, viz::ImageFacts*, HGLOBAL*);
    std::vector<unsigned char> bytes = ReadBytes(path);
    for (DecoderFn decoder : {DecodeBmp, DecodePng, DecodeJpeg, DecodeTiff, DecodeGif})
        for (int pass = 0; pass < 3; ++pass) {
            DecodeOptions options;
            options.factsOnly = pass == 0;
            options.minWidth = options.minHeight = pass == 2 ? 64 : 0;
            viz::ImageFacts facts;
            HGLOBAL dib = nullptr;
            afxtest::ResetLargestAllocation();
            if (decoder(Bytes{bytes.data(), bytes.size()}, options, &facts, &dib) && dib) {
                EXPECT_GE(viz::DibTypeCode(dib), 0) << path;
                GlobalFree(dib);
            }
            EXPECT_LT(afxtest::LargestAllocation(), kMaxWorkingAllocation) << path << " pass " << pass;
        }
}

bool IsReproducer(const fs::directory_entry& entry) {
    std::string name = entry.path().filename().string();
    return entry.is_regular_file() && name != "README.txt" && name != "SHA256SUMS";
}

TEST(Reproducers, EachIsRefusedOrDecodedAsItsRowSays) {
    if (!HaveReproducers())
        return;
    for (const ReproCase& c : kCases) {
        std::string path = ReproDir() + "/" + c.file;
        ASSERT_TRUE(fs::is_regular_file(path)) << "missing reproducer " << path;
        size_t before = kernel::LiveGlobalBlocks();
        {
            size_t resident = ResidentBytes();
            Image image = Image::Decode(path);
            // A decoded block that the data never reaches stays untouched, and so costs no memory.
            EXPECT_LT(ResidentBytes(), resident + kMaxWorkingAllocation) << c.file << ": " << c.story;
            EXPECT_EQ(c.outcome == Outcome::Decodes, image.Valid()) << c.file << ": " << c.story;
            viz::ImageFacts facts;
            bool header = viz::ReadFacts(Wide(path), &facts);
            if (image.Valid()) {
                EXPECT_TRUE(header) << c.file;
                EXPECT_EQ(facts.width, image.Width()) << c.file;
                EXPECT_EQ(facts.height, image.Height()) << c.file;
            }
        }
        EXPECT_EQ(before, kernel::LiveGlobalBlocks()) << c.file;
    }
}

// Every file in the folder, the rows above and any added since, at full size and as a thumbnail:
// no fault under the sanitizers, no block left behind, and no working buffer near what a forged
// length claims (the decoded block itself is global memory and not counted here).
TEST(Reproducers, EveryFileInTheFolderReplaysWithBoundedWorkingMemory) {
    if (!HaveReproducers())
        return;
    std::map<std::string, bool> listed;
    for (const ReproCase& c : kCases)
        listed[c.file] = false;
    for (const auto& entry : fs::directory_iterator(ReproDir())) {
        if (!IsReproducer(entry))
            continue;
        std::string path = entry.path().string();
        listed[entry.path().filename().string()] = true;
        size_t before = kernel::LiveGlobalBlocks();
        for (int min : {0, 64}) {
            afxtest::ResetLargestAllocation();
            Image image = Image::Decode(path, min, min);
            EXPECT_LT(afxtest::LargestAllocation(), kMaxWorkingAllocation) << path << " min " << min;
        }
        ReplayThroughEveryDecoder(path);
        EXPECT_EQ(before, kernel::LiveGlobalBlocks()) << path;
    }
    for (const auto& [name, seen] : listed)
        EXPECT_TRUE(seen) << name << " has a row but is not in " << ReproDir();
}

} // namespace
} // namespace codectest
