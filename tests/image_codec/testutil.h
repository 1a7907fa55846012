// Helpers for the codec tests: corpus paths, an owned decode result, a pixel reader written apart
// from the library's own conversions, and readers for the suites' reference files.
#pragma once

#include "hostlib/image/codec/codec.h"

#include <cstdint>
#include <string>
#include <vector>

namespace codectest {

std::string CorpusPath(const std::string& relative);
std::vector<unsigned char> ReadBytes(const std::string& path);
std::wstring Wide(const std::string& path);

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};
std::string Describe(const Rgb& c);

// A decoded block, freed when the holder goes.
class Image {
public:
    Image() = default;
    explicit Image(HGLOBAL dib);
    Image(Image&& other) noexcept;
    Image& operator=(Image&& other) noexcept;
    ~Image();

    static Image Decode(const std::string& path, int minWidth = 0, int minHeight = 0);
    static Image DecodeBytes(const std::vector<unsigned char>& bytes, int minWidth = 0, int minHeight = 0);

    bool Valid() const { return header_ != nullptr; }
    HGLOBAL Handle() const { return dib_; }
    HGLOBAL Release();
    int Width() const;
    int Height() const;
    int Bits() const;
    int TypeCode() const { return viz::DibTypeCode(dib_); }
    LONG DpmX() const;
    LONG DpmY() const;
    const viz::ImageFacts& Facts() const { return facts_; }
    // Pixel as 8-bit R, G, B; deep samples give their high byte.
    Rgb At(int x, int y) const;
    // The raw sample (palette index, 16-bit value) at x, y for palette and 16-bit grey types.
    unsigned Raw(int x, int y, int channel = 0) const;
    const RGBQUAD* Colours() const;

private:
    const unsigned char* Row(int y) const;
    void Lock();

    HGLOBAL dib_ = nullptr;
    const BITMAPINFOHEADER* header_ = nullptr;
    viz::ImageFacts facts_;
};

// Netpbm references (P4, P5, P6; 16-bit samples big-endian), as 16-bit samples per channel.
struct Pnm {
    int width = 0, height = 0, channels = 0, maxValue = 0;
    std::vector<uint16_t> samples;
    Rgb At(int x, int y) const; // scaled to 8 bits
};
Pnm ReadPnm(const std::string& path);

// First position where two images differ by more than `tolerance` in a channel, or "" when none.
std::string FirstDifference(const Image& a, const Image& b, int tolerance = 0);

} // namespace codectest
