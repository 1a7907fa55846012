/*
 * Turns image files into pixels that tests can compare, reading the decoded block's header,
 * palette and rows directly. Decode and DecodeBytes hand the library's global block to an Image,
 * which keeps it locked until it is released or destroyed; the locked header pointer doubles as
 * the sign of validity. Size, density and pixel readers use that pointer unchecked, so a test must
 * see Valid() first. ReadPnm loads a reference file into a Pnm, whose At gives the same 8-bit Rgb
 * as Image::At, and FirstDifference compares two images pixel by pixel.
 */
#include "tests/image_codec/testutil.h"

#include "tests/common/corpus.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

namespace codectest {

std::string CorpusPath(const std::string& relative) {
    return lcctest::CorpusFolder() + "/" + relative;
}

// A file that cannot be opened gives an empty vector, not an error.
std::vector<unsigned char> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Widens char by char without decoding, so only ASCII paths come through unchanged.
std::wstring Wide(const std::string& path) {
    return std::wstring(path.begin(), path.end());
}

std::string Describe(const Rgb& c) {
    std::ostringstream out;
    out << "(" << c.r << "," << c.g << "," << c.b << ")";
    return out.str();
}

// Takes ownership of the handle; a null one gives an invalid image.
Image::Image(HGLOBAL dib) : dib_(dib) {
    Lock();
}

// The members' default initialisers run first, so the swap leaves the source empty.
Image::Image(Image&& other) noexcept {
    *this = std::move(other);
}

// The block held before moves to the other object and is freed when that one is destroyed, not
// here.
Image& Image::operator=(Image&& other) noexcept {
    std::swap(dib_, other.dib_);
    std::swap(header_, other.header_);
    std::swap(facts_, other.facts_);
    return *this;
}

Image::~Image() {
    if (dib_) {
        GlobalUnlock(dib_);
        GlobalFree(dib_);
    }
}

// The caller gets the handle unlocked and must free it. Clearing both pointers keeps the
// destructor off the block and makes Valid() false; the facts stay.
HGLOBAL Image::Release() {
    if (dib_)
        GlobalUnlock(dib_);
    HGLOBAL dib = dib_;
    dib_ = nullptr;
    header_ = nullptr;
    return dib;
}

void Image::Lock() {
    header_ = dib_ ? static_cast<const BITMAPINFOHEADER*>(GlobalLock(dib_)) : nullptr;
}

Image Image::Decode(const std::string& path, int minWidth, int minHeight) {
    viz::ImageFacts facts;
    // The facts go through a local because the image exists only once the decode has returned its
    // handle.
    Image image(viz::Decode(Wide(path), &facts, minWidth, minHeight));
    image.facts_ = facts;
    return image;
}

Image Image::DecodeBytes(const std::vector<unsigned char>& bytes, int minWidth, int minHeight) {
    viz::ImageFacts facts;
    Image image(viz::DecodeMemory(bytes.data(), bytes.size(), &facts, minWidth, minHeight));
    image.facts_ = facts;
    return image;
}

int Image::Width() const {
    return header_->biWidth;
}
// A negative height marks a block stored top row first; its size is the absolute value.
int Image::Height() const {
    return header_->biHeight < 0 ? -header_->biHeight : header_->biHeight;
}
int Image::Bits() const {
    return header_->biBitCount;
}
LONG Image::DpmX() const {
    return header_->biXPelsPerMeter;
}
LONG Image::DpmY() const {
    return header_->biYPelsPerMeter;
}

const RGBQUAD* Image::Colours() const {
    return Bits() <= 8 ? reinterpret_cast<const RGBQUAD*>(header_ + 1) : nullptr;
}

// Finds row y counted from the top of the picture, stepping over what lies between header and
// pixels.
const unsigned char* Image::Row(int y) const {
    const unsigned char* bits = reinterpret_cast<const unsigned char*>(header_ + 1);
    // A zero colour count means a full palette: at 8 bits, 256 entries of 4 bytes, or 1024 bytes.
    if (Bits() <= 8)
        bits += 4 * (header_->biClrUsed ? header_->biClrUsed : 1u << Bits());
    // Three 4-byte colour masks sit before the pixels.
    if (header_->biCompression == BI_BITFIELDS)
        bits += 12;
    // Rows are padded to 4 bytes: 5 pixels of 24 bits are 120 bits, and 151 / 32 * 4 gives 16
    // bytes.
    size_t stride = (size_t(Width()) * Bits() + 31) / 32 * 4;
    int row = header_->biHeight < 0 ? y : Height() - 1 - y;
    return bits + stride * size_t(row);
}

unsigned Image::Raw(int x, int y, int channel) const {
    const unsigned char* row = Row(y);
    int bits = Bits();
    if (bits <= 8) {
        // The leftmost pixel sits in the high bits. At 4 bits, x = 2 starts at bit 8: byte 1,
        // shifted right by 4.
        int bit = x * bits;
        return (row[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
    }
    if (bits == 24 || bits == 32)
        return row[size_t(x) * (bits / 8) + channel];
    const unsigned char* p = row + size_t(x) * (bits / 8) + 2 * channel;
    return unsigned(p[0] | p[1] << 8);
}

Rgb Image::At(int x, int y) const {
    const unsigned char* row = Row(y);
    switch (Bits()) {
    case 1:
    case 4:
    case 8: {
        const RGBQUAD& c = Colours()[Raw(x, y)];
        return Rgb{c.rgbRed, c.rgbGreen, c.rgbBlue};
    }
    case 16: {
        unsigned v = row[2 * x] | row[2 * x + 1] << 8;
        if (header_->biCompression == viz::kDibGray16)
            return Rgb{int(v >> 8), int(v >> 8), int(v >> 8)};
        // Scales 0..31 to 0..255, rounding to nearest: 16 gives 4095 / 31 = 132.
        auto five = [](unsigned f) { return int((f * 255 + 15) / 31); };
        // The masks themselves are not read: bit fields are taken as 5-6-5, and other colour
        // pixels as 5-5-5 with the top bit ignored.
        if (header_->biCompression == BI_BITFIELDS)
            return Rgb{five(v >> 11), int((((v >> 5) & 63) * 255 + 31) / 63), five(v & 31)};
        return Rgb{five((v >> 10) & 31), five((v >> 5) & 31), five(v & 31)};
    }
    case 24:
        return Rgb{row[3 * x + 2], row[3 * x + 1], row[3 * x]};
    case 32:
        return Rgb{row[4 * x + 2], row[4 * x + 1], row[4 * x]};
    case 48:
        // Samples are little-endian in blue, green, red order, so the odd offsets hold the high
        // bytes.
        return Rgb{row[6 * x + 5], row[6 * x + 3], row[6 * x + 1]};
    }
    // An unhandled depth gives values no real pixel can have.
    return Rgb{-1, -1, -1};
}

// Header fields are separated by white space; '#' starts a comment that runs to the line's end.
std::string NextToken(const std::vector<unsigned char>& bytes, size_t* pos) {
    std::string token;
    while (*pos < bytes.size()) {
        char c = char(bytes[*pos]);
        if (c == '#') {
            while (*pos < bytes.size() && bytes[*pos] != '\n')
                ++*pos;
        } else if (std::isspace(static_cast<unsigned char>(c))) {
            // Steps past the white space before returning, so exactly one byte after a token is
            // consumed; ReadPnm relies on this to find the first sample.
            ++*pos;
            if (!token.empty())
                return token;
        } else {
            token += c;
            ++*pos;
        }
    }
    return token;
}

// A missing or non-numeric header field makes std::stoi throw, as an unreadable file does through
// its empty first token.
Pnm ReadPnm(const std::string& path) {
    std::vector<unsigned char> bytes = ReadBytes(path);
    Pnm pnm;
    size_t pos = 0;
    std::string magic = NextToken(bytes, &pos);
    pnm.width = std::stoi(NextToken(bytes, &pos));
    pnm.height = std::stoi(NextToken(bytes, &pos));
    bool bitmap = magic == "P4";
    // P4 has no maximum field; asking for one would eat into the pixels.
    pnm.maxValue = bitmap ? 1 : std::stoi(NextToken(bytes, &pos));
    size_t offset = pos; // the single white-space byte after the last field is already consumed
    pnm.channels = magic == "P6" ? 3 : 1;
    size_t count = size_t(pnm.width) * pnm.height * pnm.channels;
    pnm.samples.resize(count);
    // Bitmap rows fill whole bytes: 10 pixels take 17 / 8 = 2.
    size_t rowBytes = (size_t(pnm.width) + 7) / 8;
    for (size_t i = 0; i < count; ++i) {
        if (bitmap) {
            size_t x = i % pnm.width, y = i / pnm.width;
            pnm.samples[i] = (bytes[offset + y * rowBytes + x / 8] >> (7 - x % 8)) & 1 ? 0 : 1; // 1 is black
        } else if (pnm.maxValue > 255) {
            pnm.samples[i] = uint16_t(bytes[offset + 2 * i] << 8 | bytes[offset + 2 * i + 1]);
        } else {
            pnm.samples[i] = bytes[offset + i];
        }
    }
    return pnm;
}

Rgb Pnm::At(int x, int y) const {
    size_t i = (size_t(y) * width + x) * channels;
    // Deep samples keep their high byte, as in Image::At; others scale by the maximum, so 7 of 15
    // gives 119.
    auto scale = [&](uint16_t v) { return int(maxValue > 255 ? v >> 8 : v * 255 / maxValue); };
    if (channels == 1)
        return Rgb{scale(samples[i]), scale(samples[i]), scale(samples[i])};
    return Rgb{scale(samples[i]), scale(samples[i + 1]), scale(samples[i + 2])};
}

// The second image is the reference, reported as expected. Sizes are compared first, so both can
// be read at the same positions.
std::string FirstDifference(const Image& a, const Image& b, int tolerance) {
    if (a.Width() != b.Width() || a.Height() != b.Height())
        return "sizes differ";
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x) {
            Rgb p = a.At(x, y), q = b.At(x, y);
            if (std::abs(p.r - q.r) > tolerance || std::abs(p.g - q.g) > tolerance ||
                std::abs(p.b - q.b) > tolerance)
                return "at " + std::to_string(x) + "," + std::to_string(y) + " expected " + Describe(q) +
                       ", got " + Describe(p);
        }
    return "";
}

} // namespace codectest
