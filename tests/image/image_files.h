// Image files written for tests: a photo-like picture (gradients, noise and shapes, not flat) as
// BMP of three depths, PNG of three layouts and JPEG in colour and grey, all at 96 dpi.
#pragma once

#include "hostlib/image/pviz.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace imagetest {

enum class SampleKind { Bmp24, Bmp8, Bmp1, Png24, Png48, PngGrey16, Jpeg, JpegGrey };

struct SampleFile {
    std::wstring path;
    SampleKind kind;
    bool scaledDct; // decoded at reduced scale by the inverse DCT, not by boxes alone
    std::string Name() const { return std::filesystem::path(path).filename().string(); }
};

// The picture as an image of type 1 (24-bit) or 9 (48-bit).
std::unique_ptr<PViz> PhotoImage(int type, int width, int height);
// Writes the picture at that size in the file's kind; false when writing fails.
bool WriteSample(const SampleFile& file, int width, int height);

class ImageFolderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

public:
    std::wstring Path(const char* name) const { return (folder / name).wstring(); }
    std::filesystem::path folder;
};

} // namespace imagetest
