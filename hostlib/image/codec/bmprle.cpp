#include "hostlib/image/codec/bmprle.h"

#include "hostlib/image/codec/pixelrows.h"

#include <algorithm>
#include <vector>

namespace viz::detail {

namespace {
// The decoder's position: rows count from the bottom, as RLE data runs.
class RleCanvas {
public:
    RleCanvas(const BmpLayout& layout, DibSink* sink)
        : layout_(layout), sink_(sink), line_(size_t(layout.width), 0) {}

    bool Done() const { return row_ >= layout_.height; }

    void Put(BYTE index) {
        if (x_ < layout_.width)
            line_[size_t(x_++)] = index;
    }

    void EndLine() {
        Emit();
        x_ = 0;
    }

    void Delta(int dx, int dy) {
        for (int i = 0; i < dy && !Done(); ++i)
            Emit();
        x_ = std::min(x_ + dx, layout_.width);
    }

    void EndBitmap() {
        while (!Done())
            Emit();
    }

private:
    void Emit() {
        if (Done())
            return;
        int y = layout_.height - 1 - row_;
        PackIndices(line_.data(), layout_.bits, layout_.width, sink_->Row(y));
        sink_->Commit(y);
        std::fill(line_.begin(), line_.end(), BYTE(0));
        ++row_;
    }

    const BmpLayout& layout_;
    DibSink* sink_;
    std::vector<BYTE> line_;
    int row_ = 0;
    int x_ = 0;
};

// An absolute run of `count` pixels; its bytes are padded to a 16-bit boundary.
bool AbsoluteRun(const unsigned char*& p, const unsigned char* end, int count, bool rle4, RleCanvas* canvas) {
    size_t bytes = rle4 ? size_t(count + 1) / 2 : size_t(count);
    size_t padded = (bytes + 1) & ~size_t(1);
    if (size_t(end - p) < padded)
        return false;
    for (int i = 0; i < count; ++i)
        canvas->Put(rle4 ? BYTE(i % 2 ? p[i / 2] & 15 : p[i / 2] >> 4) : p[i]);
    p += padded;
    return true;
}

// An escape (a zero count): end of line, end of bitmap, delta or an absolute run.
bool Escape(const unsigned char*& p, const unsigned char* end, bool rle4, RleCanvas* canvas) {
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
    return AbsoluteRun(p, end, code, rle4, canvas);
}
} // namespace

bool DecodeBmpRle(Bytes in, const BmpLayout& layout, DibSink* sink) {
    bool rle4 = layout.compression == BI_RLE4;
    RleCanvas canvas(layout, sink);
    const unsigned char* p = in.data + layout.pixelOffset;
    const unsigned char* end = in.data + in.size;
    while (!canvas.Done()) {
        if (end - p < 2)
            return false;
        BYTE count = *p++;
        if (count == 0) {
            if (!Escape(p, end, rle4, &canvas))
                return false;
            continue;
        }
        BYTE value = *p++;
        for (int i = 0; i < count; ++i)
            canvas.Put(rle4 ? BYTE(i % 2 ? value & 15 : value >> 4) : value);
    }
    return true;
}

} // namespace viz::detail
