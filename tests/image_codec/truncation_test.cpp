// A file that shrinks while it is mapped for decoding: the pages past its new end read as zeros and
// the file says so, instead of SIGBUS ending the process; bus errors that concern no guarded mapping
// still end it as before.
#include "hostlib/image/codec/decoders.h"
#include "hostlib/image/codec/mappedfile.h"
#include "tests/image_codec/encoders.h"
#include "tests/image_codec/testutil.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <sys/mman.h>
#include <unistd.h>

namespace codectest {
namespace {

constexpr size_t kPage = 4096;

class ShrinkingFile : public ::testing::Test {
protected:
    void SetUp() override {
        std::ofstream out(m_path, std::ios::binary);
        std::string bytes(5 * kPage, '\xAB');
        out << bytes;
    }
    void TearDown() override { unlink(m_path.c_str()); }

    std::string m_path = TempPath(".bin");
};

TEST_F(ShrinkingFile, PagesPastTheNewEndReadAsZerosAndTheFileSaysSo) {
    viz::detail::MappedFile file(Wide(m_path));
    ASSERT_TRUE(file.IsOpen());
    ASSERT_EQ(5 * kPage, file.Size());
    EXPECT_EQ(0xAB, file.Data()[4 * kPage]);
    EXPECT_FALSE(file.Truncated());
    ASSERT_EQ(0, truncate(m_path.c_str(), kPage + 10));
    EXPECT_EQ(0xAB, file.Data()[kPage + 9]) << "what the file still holds reads as before";
    // Page 3 faults first and takes page 4 with it; page 2 faults on its own later.
    EXPECT_EQ(0, file.Data()[3 * kPage + 1]);
    EXPECT_EQ(0, file.Data()[5 * kPage - 1]);
    EXPECT_EQ(0, file.Data()[2 * kPage]);
    EXPECT_TRUE(file.Truncated());
}

// A decoder reading a mapping whose file shrank under it runs to its end on zeros, and the file
// says so, which is what turns the decode into a failure.
TEST(ShrinkingBmp, DecodeRunsOnZerosAndTheFileIsFlagged) {
    std::string path = TempPath(".bmp");
    Bytes bmp = ReadBytes(CorpusPath("bmpsuite/g/rgb32.bmp"));
    ASSERT_GT(bmp.size(), 4 * kPage);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bmp.data()), std::streamsize(bmp.size()));
    {
        viz::detail::MappedFile file(Wide(path));
        ASSERT_TRUE(file.IsOpen());
        ASSERT_EQ(0, truncate(path.c_str(), off_t(kPage)));
        viz::ImageFacts facts;
        HGLOBAL dib = nullptr;
        viz::detail::DecodeBmp(file.Contents(), {}, &facts, &dib);
        GlobalFree(dib);
        EXPECT_TRUE(file.Truncated());
    }
    unlink(path.c_str());
}

// TIFF is read through the file itself, so a TIFF cut short fails on short reads and its mapping is
// never touched past the header.
TEST(ShrinkingTiff, FailsOnShortReadsWithoutTouchingTheMapping) {
    TiffEncoding spec;
    spec.width = 512;
    spec.height = 64;
    spec.samples = 3;
    spec.rowsPerStrip = 8;
    spec.photometric = 2;
    spec.data.assign(size_t(spec.width) * spec.height * 3, 77);
    Bytes tiff = EncodeTiff(spec);
    std::string path = TempPath(".tif");
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(tiff.data()), std::streamsize(tiff.size()));
    {
        viz::detail::MappedFile file(Wide(path));
        ASSERT_TRUE(file.IsOpen());
        viz::ImageFacts facts;
        HGLOBAL dib = nullptr;
        ASSERT_TRUE(viz::detail::DecodeTiff(file.Contents(), {}, &facts, &dib)) << "the whole file decodes";
        GlobalFree(dib);
        dib = nullptr;
        ASSERT_EQ(0, truncate(path.c_str(), off_t(tiff.size() / 2)));
        EXPECT_FALSE(viz::detail::DecodeTiff(file.Contents(), {}, &facts, &dib));
        EXPECT_EQ(nullptr, dib);
        EXPECT_FALSE(file.Truncated()) << "the mapping was read past the header";
    }
    unlink(path.c_str());
}

TEST_F(ShrinkingFile, ABusErrorOutsideGuardedMappingsStillEndsTheProcess) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    viz::detail::MappedFile guarded(Wide(m_path)); // the guard's handler is in place
    ASSERT_TRUE(guarded.IsOpen());
    int fd = open(m_path.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    auto* unguarded =
        static_cast<volatile const unsigned char*>(mmap(nullptr, 5 * kPage, PROT_READ, MAP_PRIVATE, fd, 0));
    close(fd);
    ASSERT_NE(static_cast<const void*>(const_cast<const unsigned char*>(unguarded)), MAP_FAILED);
    EXPECT_DEATH(
        {
            if (truncate(m_path.c_str(), 0) == 0)
                (void)unguarded[3 * kPage];
        },
        "");
    EXPECT_DEATH(raise(SIGBUS), "");
    munmap(const_cast<unsigned char*>(unguarded), 5 * kPage);
}

} // namespace
} // namespace codectest
