#include "hostlib/image/codec/bmprle.h"

#include "hostlib/image/codec/pixelrows.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace viz::detail {

namespace {
// The decoder's position: rows count from the bottom, as RLE data runs. A pixel is a palette index,
// or for RLE24 three bytes B, G, R. Rows that a delta or the end of the bitmap skips hold only zeros
// and go to the sink in one call, so a few bytes claiming a vast canvas cost one row, not the canvas.
class RleCanvas {
public:
    RleCanvas(const BmpLayout& layout, DibSink* sink)
        : layout_(layout), sink_(sink), pixelBytes_(layout.bits == 24 ? 3 : 1),
          line_(size_t(layout.width) * pixelBytes_, 0), blank_(RowStride(layout.bits, layout.width), 0) {}

    bool Done() const { return row_ >= layout_.height; }

    // A full row is not emitted by itself: further pixels are dropped here until an escape moves
    // to the next row.
    void Put(BYTE index) {
        if (x_ < layout_.width)
            line_[size_t(x_++)] = index;
    }

    void PutBgr(const BYTE* bgr) {
        if (x_ < layout_.width)
            std::memcpy(&line_[size_t(x_++) * 3], bgr, 3);
    }

    void EndLine() {
        Emit();
        x_ = 0;
    }

    void Delta(int dx, int dy) {
        if (dy > 0) {
            Emit();
            SkipRows(dy - 1);
        }
        x_ = std::min(x_ + dx, layout_.width);
    }

    void EndBitmap() {
        Emit();
        SkipRows(layout_.height);
    }

private:
    void Emit() {
        if (Done())
            return;
        int y = layout_.height - 1 - row_;
        if (pixelBytes_ == 3)
            std::memcpy(sink_->Row(y), line_.data(), line_.size());
        else
            PackIndices(line_.data(), layout_.bits, layout_.width, sink_->Row(y));
        sink_->Commit(y);
        // Clearing the buffer gives pixels that later codes skip index 0, or black for RLE24.
        std::fill(line_.begin(), line_.end(), BYTE(0));
        ++row_;
    }

    // The next `count` rows (or as many as remain) hold nothing but zeros.
    void SkipRows(int count) {
        count = std::min(count, layout_.height - row_);
        if (count <= 0)
            return;
        sink_->FillRows(layout_.height - row_ - count, layout_.height - row_, blank_.data());
        row_ += count;
    }

    const BmpLayout& layout_;
    DibSink* sink_;
    size_t pixelBytes_;
    std::vector<BYTE> line_;
    std::vector<BYTE> blank_; // a packed row of zeros
    int row_ = 0;
    int x_ = 0;
};

enum class Rle { Four, Eight, TwentyFour };

size_t PackedBytes(Rle kind, int count) {
    return kind == Rle::Four ? size_t(count + 1) / 2 : kind == Rle::Eight ? size_t(count) : size_t(count) * 3;
}

// `count` pixels of one run: the same value, or for absolute runs each its own.
void PutPixels(Rle kind, const unsigned char* p, int count, bool absolute, RleCanvas* canvas) {
    for (int i = 0; i < count; ++i) {
        // RLE4 takes the high nibble first, so an encoded run of 3 with value 0x5A gives 5, 10, 5.
        if (kind == Rle::TwentyFour)
            canvas->PutBgr(p + (absolute ? 3 * size_t(i) : 0));
        else if (kind == Rle::Eight)
            canvas->Put(p[absolute ? i : 0]);
        else
            canvas->Put(BYTE(i % 2 ? p[absolute ? i / 2 : 0] & 15 : p[absolute ? i / 2 : 0] >> 4));
    }
}

// An absolute run of `count` pixels; its bytes are padded to a 16-bit boundary.
bool AbsoluteRun(const unsigned char*& p, const unsigned char* end, int count, Rle kind, RleCanvas* canvas) {
    // Five RLE4 pixels need 3 bytes and occupy 4; three RLE24 pixels need 9 and occupy 10.
    size_t padded = (PackedBytes(kind, count) + 1) & ~size_t(1);
    if (size_t(end - p) < padded)
        return false;
    PutPixels(kind, p, count, true, canvas);
    p += padded;
    return true;
}

// An escape (a zero count): end of line, end of bitmap, delta or an absolute run.
bool Escape(const unsigned char*& p, const unsigned char* end, Rle kind, RleCanvas* canvas) {
    // The two-byte check in DecodeBmpRle already covers this read.
    BYTE code = *p++;
    switch (code) {
    case 0:
        canvas->EndLine();
        return true;
    case 1:
        canvas->EndBitmap();
        return true;
    case 2:
        if (end - p < 2)
            return false;
        canvas->Delta(p[0], p[1]);
        p += 2;
        return true;
    }
    return AbsoluteRun(p, end, code, kind, canvas);
}
} // namespace

bool DecodeBmpRle(Bytes in, const BmpLayout& layout, DibSink* sink) {
    Rle kind = layout.compression == BI_RLE4   ? Rle::Four
               : layout.compression == BI_RLE8 ? Rle::Eight
                                               : Rle::TwentyFour;
    size_t valueBytes = kind == Rle::TwentyFour ? 3 : 1;
    RleCanvas canvas(layout, sink);
    const unsigned char* p = in.data + layout.pixelOffset;
    const unsigned char* end = in.data + in.size;
    while (!canvas.Done()) {
        if (end - p < 2)
            return false;
        BYTE count = *p++;
        if (count == 0) {
            if (!Escape(p, end, kind, &canvas))
                return false;
            continue;
        }
        if (size_t(end - p) < valueBytes)
            return false;
        PutPixels(kind, p, count, false, &canvas);
        p += valueBytes;
    }
    return true;
}

} // namespace viz::detail
