// The fast path of a reduced drawing: each canvas pixel the rounded average of the n x n box of
// image pixels it stands for (or of the box's part inside the image), as the general path computes
// it, from rows summed whole with vector code. Rows come from a block, or from the source of a
// described adjusted block through its curve, so the cost is one pass over the rows the canvas covers.
#pragma once

#include "hostlib/image/dibview.h"
#include "hostlib/image/pendingtone.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace viz::img {

struct Canvas {
    int width, height;
    std::vector<uint32_t> pixels; // bottom-up, as the DIB stores them
    uint32_t* Row(int y) { return pixels.data() + size_t(height - 1 - y) * size_t(width); }
};

// Rows of an image of width x height as packed B, G, R bytes.
class RowReader {
public:
    virtual ~RowReader() = default;
    // `count` pixels from column x0 of row y (both inside the image): a pointer to them, which may
    // be `scratch` (room for count pixels) or the image's own bytes.
    virtual const uint8_t* Read(int y, int x0, int count, uint8_t* scratch) = 0;
    int width = 0, height = 0;
};

class BlockRows : public RowReader {
public:
    explicit BlockRows(const DibView& view);
    const uint8_t* Read(int y, int x0, int count, uint8_t* scratch) override;

private:
    const DibView& m_view;
};

// The block a description stands for, row by row: the source's pixels, blank outside it, through the
// curve. Valid only while the source is as described, for sources CanReadPendingTone accepts.
class PendingToneRows : public RowReader {
public:
    explicit PendingToneRows(const PendingTone& tone);
    ~PendingToneRows() override;
    bool Valid() const { return m_valid; }
    const uint8_t* Read(int y, int x0, int count, uint8_t* scratch) override;

private:
    const PendingTone& m_tone;
    DibView m_source;
    std::unique_ptr<BgrToneRows> m_rows;
    bool m_valid = false;
};

// The sums of a box fit 16 bits up to this side.
inline bool CanReduceRows(int n) {
    return n >= 2 && n <= 257;
}

// The canvas from image pixel `o` (inside the image, not negative) at 1:n, for the canvas size the
// image covers from there.
void ReduceRows(RowReader& rows, POINT o, int n, Canvas* canvas);

} // namespace viz::img
