// The one parser of packed DIBs, on the bitmap suite's files: the bytes after a file header are a
// packed DIB, so each file is also a block that the parser must judge as the decoder does.
#include "hostlib/image/codec/dib.h"
#include "tests/common/corpus.h"
#include "tests/image_codec/testutil.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

namespace codectest {
namespace {

constexpr size_t kFileHeader = 14;

DWORD Le32(const std::vector<unsigned char>& bytes, size_t at) {
    return DWORD(bytes[at]) | DWORD(bytes[at + 1]) << 8 | DWORD(bytes[at + 2]) << 16 |
           DWORD(bytes[at + 3]) << 24;
}

// Whether the file's pixels follow its header, colour table and masks with no gap, as in a block.
bool PixelsFollowTheTable(const std::vector<unsigned char>& file, const BITMAPINFOHEADER& h) {
    const size_t entries = h.biClrUsed ? h.biClrUsed : h.biBitCount <= 8 ? size_t(1) << h.biBitCount : 0;
    const size_t masks = h.biCompression == BI_BITFIELDS ? 12 : 0;
    return Le32(file, 10) == kFileHeader + sizeof(BITMAPINFOHEADER) + entries * sizeof(RGBQUAD) + masks;
}

// The fourth byte of a 32-bit pixel is no part of the layout (B, G, R, 0): files may fill it.
bool SameRows(const viz::detail::DibImage& a, const viz::detail::DibImage& b) {
    const bool skipFourth = a.type == viz::kImage32Bit;
    const size_t used = (size_t(a.width) * a.header->biBitCount + 7) / 8;
    for (int y = 0; y < a.height; ++y)
        for (size_t i = 0; i < used; ++i)
            if ((!skipFourth || i % 4 != 3) && a.Row(y)[i] != b.Row(y)[i])
                return false;
    return true;
}

TEST(DibParser, JudgesTheSuiteFilesAsTheDecoderDoes) {
    ASSERT_TRUE(std::filesystem::is_directory(CorpusPath("bmpsuite")))
        << lcctest::CorpusMissing(CorpusPath("bmpsuite"));
    int accepted = 0, refused = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(CorpusPath("bmpsuite"))) {
        const std::string path = entry.path().string();
        if (!entry.is_regular_file() || entry.path().extension() != ".bmp")
            continue;
        std::vector<unsigned char> file = ReadBytes(path);
        if (file.size() < kFileHeader + sizeof(BITMAPINFOHEADER) || Le32(file, kFileHeader) != 40)
            continue; // other header sizes are no block layout
        std::vector<unsigned char> block(file.begin() + kFileHeader, file.end());
        BITMAPINFOHEADER h;
        std::memcpy(&h, block.data(), sizeof h);
        viz::detail::DibImage parsed;
        const bool ok = viz::detail::ViewDib(block.data(), block.size(), &parsed);
        const bool compressed = h.biCompression != BI_RGB && h.biCompression != BI_BITFIELDS;
        if (compressed) {
            // Run-length or embedded JPEG and PNG data read as raw pixels would be garbage.
            EXPECT_FALSE(ok) << "a compressed block is no layout: " << path;
            ++refused;
            continue;
        }
        Image decoded = Image::Decode(path);
        if (!ok || !decoded.Valid() || !PixelsFollowTheTable(file, h))
            continue;
        void* data = GlobalLock(decoded.Handle());
        viz::detail::DibImage reference;
        ASSERT_TRUE(viz::detail::ViewDib(data, GlobalSize(decoded.Handle()), &reference)) << path;
        EXPECT_EQ(parsed.type, reference.type) << path;
        EXPECT_EQ(parsed.width, reference.width) << path;
        EXPECT_EQ(parsed.height, reference.height) << path;
        if (parsed.type == reference.type && parsed.height == reference.height) {
            EXPECT_TRUE(SameRows(parsed, reference)) << "pixels differ: " << path;
        }
        GlobalUnlock(decoded.Handle());
        ++accepted;
    }
    EXPECT_GT(accepted, 10) << "the bitmap suite's good files were not found";
    EXPECT_GT(refused, 3) << "the suite's run-length files were not found";
}

} // namespace
} // namespace codectest
