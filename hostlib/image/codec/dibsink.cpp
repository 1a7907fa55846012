#include "hostlib/image/codec/dibsink.h"

#include "hostlib/image/codec/pixelrows.h"

#include <algorithm>
#include <cstring>

namespace viz::detail {

int ReductionFactor(int width, int height, int minWidth, int minHeight) {
    if (minWidth <= 0 || minHeight <= 0)
        return 1;
    return std::max(1, std::min(width / minWidth, height / minHeight));
}

DibSink::~DibSink() {
    if (block_) {
        GlobalUnlock(block_);
        GlobalFree(block_);
    }
}

bool DibSink::Start(int type, int width, int height, LONG dpmX, LONG dpmY, const Palette* palette,
                    int minWidth, int minHeight) {
    if (block_ || BitsForType(type) == 0 || !AcceptableSize(width, height))
        return false;
    type_ = type;
    width_ = width;
    height_ = height;
    if (palette)
        palette_ = *palette;
    factor_ = ReductionFactor(width, height, minWidth, minHeight);
    outWidth_ = (width + factor_ - 1) / factor_;
    outHeight_ = (height + factor_ - 1) / factor_;
    int outType = factor_ == 1 ? type : ReducedType(type);
    if (factor_ > 1) {
        channels_ = SampleChannels(type);
        size_t sumCount = size_t(outWidth_) * outHeight_ * channels_;
        if (sumCount > MaxDecodeBytes() / sizeof(uint64_t))
            return false;
        scratch_.assign(RowStride(BitsForType(type), width), 0);
        samples_.assign(size_t(width) * channels_, 0);
        sums_.assign(sumCount, 0);
        MakeIndexSamples();
    }
    block_ = AllocateDib(outType, outWidth_, outHeight_, dpmX, dpmY, factor_ == 1 ? palette : nullptr);
    void* data = block_ ? GlobalLock(block_) : nullptr;
    return data && ViewDib(data, GlobalSize(block_), &image_);
}

namespace {
// Samples of a row: 8-bit ones as they are, 16-bit ones little-endian in the block's bytes.
struct Bytes8 {
    static unsigned At(const BYTE* row, size_t i) { return row[i]; }
};
struct Bytes16 {
    static unsigned At(const BYTE* row, size_t i) { return unsigned(row[2 * i] | row[2 * i + 1] << 8); }
};
struct Samples16 {
    static unsigned At(const uint16_t* row, size_t i) { return row[i]; }
};

// Adds a source row into its output row's sums, factor pixels to a box. The channel count is fixed
// at compile time so that the inner loop unrolls; a box's run is summed in registers first, as the
// row's bytes could otherwise alias the sums and force a store per sample.
template <typename Reader, int channels, typename Sample>
void AddRowOf(const Sample* in, int width, int factor, uint64_t* sums) {
    size_t i = 0;
    for (int x = 0; x < width; x += factor, sums += channels) {
        int run = std::min(factor, width - x);
        uint64_t box[channels] = {};
        for (int k = 0; k < run; ++k)
            for (int c = 0; c < channels; ++c)
                box[c] += Reader::At(in, i++);
        for (int c = 0; c < channels; ++c)
            sums[c] += box[c];
    }
}

// The same for a row of indices, each standing for its samples in `table`.
template <int channels>
void AddIndicesOf(const BYTE* in, int width, int factor, const uint16_t* table, uint64_t* sums) {
    for (int x = 0; x < width; x += factor, sums += channels) {
        const BYTE* end = in + std::min(factor, width - x);
        uint32_t box[channels] = {};
        for (; in < end; ++in) {
            const uint16_t* samples = table + size_t(*in) * channels;
            for (int c = 0; c < channels; ++c)
                box[c] += samples[c];
        }
        for (int c = 0; c < channels; ++c)
            sums[c] += box[c];
    }
}

// Three 8-bit samples packed 21 bits apart: one 64-bit add sums a pixel, and a box of up to
// kPackedRun pixels cannot carry from one channel into the next.
constexpr int kPackedShift = 21;
constexpr int kPackedRun = ((1 << kPackedShift) - 1) / 255;

uint64_t PackSamples(const uint16_t* s) {
    return uint64_t(s[0]) | uint64_t(s[1]) << kPackedShift | uint64_t(s[2]) << (2 * kPackedShift);
}

void AddPackedIndices(const BYTE* in, int width, int factor, const uint64_t* table, uint64_t* sums) {
    constexpr uint64_t mask = (uint64_t(1) << kPackedShift) - 1;
    for (int x = 0; x < width; x += factor, sums += 3) {
        const BYTE* end = in + std::min(factor, width - x);
        uint64_t box = 0;
        for (; in < end; ++in)
            box += table[*in];
        sums[0] += box & mask;
        sums[1] += box >> kPackedShift & mask;
        sums[2] += box >> (2 * kPackedShift);
    }
}

bool IsPaletteType(int type) {
    return type == kImageBlackWhite || type == kImage16Colors || type == kImage256Colors ||
           type == kImage16Greys || type == kImage256Greys;
}

template <typename Reader, typename Sample>
void AddRow(const Sample* in, int width, int factor, int channels, uint64_t* sums) {
    if (channels == 3)
        AddRowOf<Reader, 3>(in, width, factor, sums);
    else
        AddRowOf<Reader, 1>(in, width, factor, sums);
}
} // namespace

void DibSink::Commit(int y) {
    if (factor_ == 1 || y < 0 || y >= height_)
        return;
    AddScratch(sums_.data() + size_t(y / factor_) * outWidth_ * channels_);
    ClearScratch();
}

// Each byte value packed as a one-pixel row and turned into samples the way every other row is, so
// both paths give the same sums; a value past the type's depth packs as PackIndices masks it.
void DibSink::MakeIndexSamples() {
    if (!IsPaletteType(type_))
        return;
    const int bits = BitsForType(type_);
    indexSamples_.resize(256 * size_t(channels_));
    for (int value = 0; value < 256; ++value) {
        BYTE index = BYTE(value), packed[1] = {};
        PackIndices(&index, bits, 1, packed);
        RowToSamples(type_, palette_.colors, packed, 1, &indexSamples_[size_t(value) * channels_]);
    }
    if (channels_ == 3 && factor_ <= kPackedRun) {
        packedSamples_.resize(256);
        for (int value = 0; value < 256; ++value)
            packedSamples_[size_t(value)] = PackSamples(&indexSamples_[size_t(value) * 3]);
    }
}

void DibSink::CommitIndices(int y, const BYTE* indices) {
    if (y < 0 || y >= height_)
        return;
    if (factor_ == 1) {
        PackIndices(indices, BitsForType(type_), width_, image_.Row(y));
        return;
    }
    uint64_t* sums = sums_.data() + size_t(y / factor_) * outWidth_ * channels_;
    if (!packedSamples_.empty())
        AddPackedIndices(indices, width_, factor_, packedSamples_.data(), sums);
    else if (channels_ == 3)
        AddIndicesOf<3>(indices, width_, factor_, indexSamples_.data(), sums);
    else
        AddIndicesOf<1>(indices, width_, factor_, indexSamples_.data(), sums);
}

void DibSink::FillRows(int first, int last, const BYTE* row) {
    first = std::max(first, 0);
    last = std::min(last, height_);
    if (first >= last)
        return;
    size_t stride = RowStride(BitsForType(type_), width_);
    if (factor_ == 1) {
        // The block starts zeroed, and its untouched pages cost no memory: rows of zeros stay so.
        if (std::all_of(row, row + stride, [](BYTE b) { return b == 0; }))
            return;
        for (int y = first; y < last; ++y)
            std::memcpy(image_.Row(y), row, stride);
        return;
    }
    // The row's box sums once, then added for as many rows as each output row's box takes.
    std::vector<uint64_t> once(size_t(outWidth_) * channels_, 0);
    std::memcpy(scratch_.data(), row, stride);
    AddScratch(once.data());
    ClearScratch();
    for (int y = first; y < last;) {
        int outRow = y / factor_, next = std::min(last, (outRow + 1) * factor_);
        uint64_t* sums = sums_.data() + size_t(outRow) * outWidth_ * channels_;
        for (size_t i = 0; i < once.size(); ++i)
            sums[i] += once[i] * uint64_t(next - y);
        y = next;
    }
}

void DibSink::AddScratch(uint64_t* sums) {
    // 24-bit colour, 48-bit colour and the grey rows of 8 and 16 bits are already samples.
    if (type_ == kImageTrueColor || type_ == kImage256Greys) {
        AddRow<Bytes8>(scratch_.data(), width_, factor_, channels_, sums);
    } else if (type_ == kImage48Bit || type_ == kImage16BitGrey) {
        AddRow<Bytes16>(scratch_.data(), width_, factor_, channels_, sums);
    } else {
        RowToSamples(type_, palette_.colors, scratch_.data(), width_, samples_.data());
        AddRow<Samples16>(samples_.data(), width_, factor_, channels_, sums);
    }
}

void DibSink::ClearScratch() {
    std::fill(scratch_.begin(), scratch_.end(), BYTE(0));
}

// Each output pixel is the rounded mean of its box; boxes at the right and bottom edges hold fewer
// source pixels and are divided by what they hold.
void DibSink::WriteAverages() {
    std::vector<uint16_t> row(size_t(outWidth_) * channels_);
    for (int oy = 0; oy < outHeight_; ++oy) {
        int boxHeight = std::min(factor_, height_ - oy * factor_);
        const uint64_t* sums = sums_.data() + size_t(oy) * outWidth_ * channels_;
        for (int ox = 0; ox < outWidth_; ++ox) {
            uint64_t count = uint64_t(std::min(factor_, width_ - ox * factor_)) * boxHeight;
            for (int c = 0; c < channels_; ++c) {
                size_t i = size_t(ox) * channels_ + c;
                row[i] = uint16_t((sums[i] + count / 2) / count);
            }
        }
        SamplesToRow(image_.type, row.data(), outWidth_, image_.Row(oy));
    }
}

HGLOBAL DibSink::Finish() {
    if (!block_)
        return nullptr;
    if (factor_ > 1)
        WriteAverages();
    GlobalUnlock(block_);
    HGLOBAL block = block_;
    block_ = nullptr;
    return block;
}

} // namespace viz::detail
