// GIF on giflib: the first frame on its logical screen, with the frame's own colour table or the
// global one. The transparent index shows white; the screen outside the frame shows the background.
#include "hostlib/image/codec/decoders.h"
#include "hostlib/image/codec/dibsink.h"
#include "hostlib/image/codec/pixelrows.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace viz::detail {

namespace {
struct GifSource {
    Bytes in;
    size_t pos = 0;
};

int ReadFromMemory(GifFileType* gif, GifByteType* out, int count) {
    auto* s = static_cast<GifSource*>(gif->UserData);
    size_t n = std::min(size_t(count < 0 ? 0 : count), s->in.size - s->pos);
    std::memcpy(out, s->in.data + s->pos, n);
    s->pos += n;
    return int(n);
}

class GifFile {
public:
    explicit GifFile(Bytes in) : source_{in} {
        int error = 0;
        gif_ = DGifOpen(&source_, ReadFromMemory, &error);
    }
    GifFile(const GifFile&) = delete;
    GifFile& operator=(const GifFile&) = delete;
    ~GifFile() {
        int error = 0;
        if (gif_)
            DGifCloseFile(gif_, &error);
    }
    GifFileType* operator->() const { return gif_; }
    GifFileType* get() const { return gif_; }

private:
    GifSource source_;
    GifFileType* gif_ = nullptr;
};

// Reads records up to the first image descriptor, noting the transparent index of a graphic control
// extension that comes before it.
bool FindFirstImage(GifFileType* gif, int* transparent) {
    for (;;) {
        GifRecordType record;
        if (DGifGetRecordType(gif, &record) == GIF_ERROR || record == TERMINATE_RECORD_TYPE)
            return false;
        if (record == IMAGE_DESC_RECORD_TYPE)
            return DGifGetImageDesc(gif) == GIF_OK;
        if (record != EXTENSION_RECORD_TYPE)
            continue;
        int code = 0;
        GifByteType* data = nullptr;
        if (DGifGetExtension(gif, &code, &data) == GIF_ERROR)
            return false;
        if (code == GRAPHICS_EXT_FUNC_CODE && data && data[0] >= 4)
            *transparent = (data[1] & 1) ? data[4] : -1;
        while (data)
            if (DGifGetExtensionNext(gif, &data) == GIF_ERROR)
                return false;
    }
}

struct GifPlan {
    int width = 0;
    int height = 0;
    int bits = 8; // block bits per pixel: 1, 4 or 8
    int colours = 0;
    int background = 0;
    int type = -1;
    Palette palette;
};

bool PlanGif(GifFileType* gif, int transparent, size_t fileSize, GifPlan* plan) {
    const ColorMapObject* map = gif->Image.ColorMap ? gif->Image.ColorMap : gif->SColorMap;
    if (!map || !map->Colors || map->ColorCount < 1)
        return false;
    plan->width = gif->SWidth > 0 ? gif->SWidth : gif->Image.Width;
    plan->height = gif->SHeight > 0 ? gif->SHeight : gif->Image.Height;
    // LZW yields at most 4096 pixels from a 12-bit code; a screen far beyond what the file can code is
    // forged, and would only be background.
    long long pixels = (long long)plan->width * plan->height;
    if (!AcceptableSize(plan->width, plan->height) || pixels / 2730 > (long long)fileSize + 65536)
        return false;
    plan->colours = std::min(map->ColorCount, 256);
    for (int i = 0; i < plan->colours; ++i) {
        const GifColorType& c = map->Colors[i];
        plan->palette.colors[i] =
            i == transparent ? RGBQUAD{255, 255, 255, 0} : RGBQUAD{c.Blue, c.Green, c.Red, 0};
    }
    plan->palette.count = plan->colours;
    plan->bits = map->BitsPerPixel <= 1 ? 1 : map->BitsPerPixel <= 4 ? 4 : 8;
    plan->background = gif->SBackGroundColor < plan->colours ? gif->SBackGroundColor : 0;
    plan->type = PaletteType(plan->bits, plan->palette);
    return true;
}

// The screen row of frame line `line`, which interlaced frames send in four passes.
int FrameRow(int line, int height, bool interlaced) {
    if (!interlaced)
        return line;
    static const int start[] = {0, 4, 2, 1}, step[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass) {
        int rows = height > start[pass] ? (height - start[pass] + step[pass] - 1) / step[pass] : 0;
        if (line < rows)
            return start[pass] + line * step[pass];
        line -= rows;
    }
    return -1;
}

// The frame's pixels over the background row; indices the palette does not define show colour 0, so
// packed rows never alias. A frame line that covers the whole screen row with a full palette goes to
// the sink as it is.
void EmitFrameRow(const GifPlan& plan, const GifImageDesc& frame, const GifPixelType* line,
                  std::vector<BYTE>& screen, int y, DibSink* sink) {
    if (frame.Left == 0 && frame.Width == plan.width && plan.colours == 256) {
        sink->CommitIndices(y, line);
        return;
    }
    int first = std::max(0, frame.Left), end = std::min(plan.width, frame.Left + frame.Width);
    for (int x = first; x < end; ++x) {
        GifPixelType index = line[x - frame.Left];
        screen[size_t(x)] = index < plan.colours ? BYTE(index) : 0;
    }
    sink->CommitIndices(y, screen.data());
    if (first < end)
        std::fill(screen.begin() + first, screen.begin() + end, BYTE(plan.background));
}

// A small frame on a large screen is mostly background: that row is packed once and given to every
// run of rows the frame does not cover, so each screen row is written once (and a thumbnail averages
// the row once), and only the frame's rows are composed.
bool DecodeFrame(GifFileType* gif, const GifPlan& plan, DibSink* sink) {
    const GifImageDesc& frame = gif->Image;
    if (frame.Width <= 0 || frame.Height <= 0 || frame.Width > kMaxDimension)
        return false;
    std::vector<GifPixelType> line(size_t(frame.Width));
    std::vector<BYTE> screen(size_t(plan.width), BYTE(plan.background));
    std::vector<BYTE> background(RowStride(plan.bits, plan.width));
    PackIndices(screen.data(), plan.bits, plan.width, background.data());
    std::vector<bool> done(size_t(plan.height), false);
    for (int i = 0; i < frame.Height; ++i) {
        if (DGifGetLine(gif, line.data(), frame.Width) == GIF_ERROR)
            return false;
        int y = frame.Top + FrameRow(i, frame.Height, frame.Interlace);
        if (y < 0 || y >= plan.height)
            continue;
        EmitFrameRow(plan, frame, line.data(), screen, y, sink);
        done[size_t(y)] = true;
    }
    for (int y = 0; y < plan.height;) {
        int end = y;
        while (end < plan.height && !done[size_t(end)])
            ++end;
        sink->FillRows(y, end, background.data());
        y = end + 1;
    }
    return true;
}
} // namespace

bool DecodeGif(Bytes in, const DecodeOptions& options, ImageFacts* facts, HGLOBAL* dib) {
    GifFile gif(in);
    int transparent = -1;
    GifPlan plan;
    if (!gif.get() || !FindFirstImage(gif.get(), &transparent) ||
        !PlanGif(gif.get(), transparent, in.size, &plan))
        return false;
    facts->format = FileFormat::Gif;
    facts->width = plan.width;
    facts->height = plan.height;
    facts->typeCode = plan.type;
    facts->bitsPerPixel =
        gif->Image.ColorMap ? gif->Image.ColorMap->BitsPerPixel : gif->SColorMap->BitsPerPixel;
    if (options.factsOnly)
        return true;
    DibSink sink;
    if (!sink.Start(plan.type, plan.width, plan.height, 0, 0, &plan.palette, options.minWidth,
                    options.minHeight) ||
        !DecodeFrame(gif.get(), plan, &sink))
        return false;
    *dib = sink.Finish();
    return *dib != nullptr;
}

} // namespace viz::detail
