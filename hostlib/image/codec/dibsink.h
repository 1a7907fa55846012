// Where decoders put their rows. At full size a row goes straight into the output block; for a
// thumbnail the rows are box-averaged as they arrive into the smallest integer-factor reduction still
// at least the requested size, so the full-size image is never held.
#pragma once

#include "hostlib/image/codec/dib.h"

#include <cstdint>
#include <vector>

namespace viz::detail {

// The largest integer factor that keeps width x height at least minWidth x minHeight (1 without a
// minimum, or when the image is already that small).
int ReductionFactor(int width, int height, int minWidth, int minHeight);

class DibSink {
public:
    DibSink() = default;
    DibSink(const DibSink&) = delete;
    DibSink& operator=(const DibSink&) = delete;
    ~DibSink();

    // Prepares the output for a source image of `type`; false when a buffer would exceed the limits.
    bool Start(int type, int width, int height, LONG dpmX, LONG dpmY, const Palette* palette, int minWidth,
               int minHeight);
    // Where source row y (from the top) goes, in the source type's layout, zeroed at first.
    BYTE* Row(int y) { return factor_ == 1 ? image_.Row(y) : scratch_.data(); }
    // Row y is complete. Rows may come in any order; each at most once.
    void Commit(int y);
    // Row y as one palette index a byte, for a palette type (1, 4 or 8 bits, colour or grey): packed
    // into the block at full size; for a thumbnail each index's samples go straight into the box sums,
    // with no packed row and no per-pixel unpacking. Complete, as after Commit.
    void CommitIndices(int y, const BYTE* indices);
    // Rows first to last - 1 all hold `row`, in the source type's layout, and are complete: a large
    // plain area costs one row's work however many rows it spans.
    void FillRows(int first, int last, const BYTE* row);
    // The output block, now the caller's.
    HGLOBAL Finish();

    int Factor() const { return factor_; }
    int Width() const { return width_; }

private:
    void ClearScratch();
    void AddScratch(uint64_t* sums);
    void MakeIndexSamples();
    void WriteAverages();

    int type_ = -1;
    int width_ = 0;
    int height_ = 0;
    int factor_ = 1;
    int outWidth_ = 0;
    int outHeight_ = 0;
    int channels_ = 0;
    HGLOBAL block_ = nullptr;
    DibImage image_;
    Palette palette_;
    std::vector<BYTE> scratch_;
    std::vector<uint16_t> samples_;
    std::vector<uint64_t> sums_;
    std::vector<uint16_t> indexSamples_; // a palette type's samples of each byte value, as RowToSamples gives
    std::vector<uint64_t> packedSamples_; // the same three to a word, for boxes that cannot overflow it
};

} // namespace viz::detail
