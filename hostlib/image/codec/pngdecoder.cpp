// PNG on libpng. libpng reports errors by longjmp, so every function that calls it is a plain C-style
// function over plain data with a setjmp of its own, and C++ objects with destructors live only in
// DecodePng, outside those frames.
#include "hostlib/image/codec/decoders.h"
#include "hostlib/image/codec/dibsink.h"
#include "hostlib/image/codec/pagesbehind.h"
#include "hostlib/image/codec/pngplan.h"
#include "hostlib/image/codec/pngrows.h"

#include <png.h>

#include <cstring>
#include <new>
#include <vector>

namespace viz::detail {

namespace {
// Deflate cannot expand data by more than this, which bounds the image a file of a given size holds.
constexpr unsigned long long kDeflateMaxRatio = 1032;
constexpr size_t kChunkMallocMax = 8u << 20;

struct PngSource {
    const unsigned char* data;
    size_t size;
    size_t pos;
    bool mapped;
    PagesBehind behind; // what libpng has read of a mapped file goes back
};

struct PngSession {
    png_structp png = nullptr;
    png_infop info = nullptr;
    PngSource source{};
};

uint32_t Be32(const unsigned char* p) {
    return uint32_t(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
}

// The size IHDR claims, checked against the compressed data the file really holds, before libpng
// allocates anything. The walk touches every chunk's header, so the pages it passes go back.
bool PlausibleSize(Bytes in) {
    if (in.size < 33 || std::memcmp(in.data + 12, "IHDR", 4) != 0)
        return false;
    unsigned long long width = Be32(in.data + 16), height = Be32(in.data + 20);
    static const int channels[] = {1, 0, 3, 1, 2, 0, 4};
    int depth = in.data[24] * (in.data[25] <= 6 ? channels[in.data[25]] : 1);
    if (!AcceptableSize((long long)width, (long long)height))
        return false;
    unsigned long long compressed = 0;
    PagesBehind behind(in);
    for (size_t pos = 8; in.size - pos >= 12; behind.Passed(in.data + pos)) {
        unsigned long long length = Be32(in.data + pos);
        bool idat = std::memcmp(in.data + pos + 4, "IDAT", 4) == 0;
        unsigned long long room = in.size - pos - 12;
        if (idat)
            compressed += length < room ? length : room;
        if (length > room || std::memcmp(in.data + pos + 4, "IEND", 4) == 0)
            break;
        pos += size_t(length) + 12;
    }
    unsigned long long rawBytes = height * (1 + (width * depth + 7) / 8);
    return compressed * kDeflateMaxRatio + 1024 >= rawBytes;
}

void ReadFromMemory(png_structp png, png_bytep out, size_t count) {
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    if (count > source->size - source->pos)
        png_error(png, "truncated");
    std::memcpy(out, source->data + source->pos, count);
    source->pos += count;
    source->behind.Passed(source->data + source->pos);
}

// Every allocation libpng makes comes here, so that the chunk cap holds whatever path a chunk takes:
// libpng reports some over-long chunks as a benign error (a warning) and then allocates the claimed
// length anyway. Allocating through operator new lets a test see the largest request.
png_voidp Allocate(png_structp, png_alloc_size_t size) {
    if (size > kChunkMallocMax)
        return nullptr;
    try {
        return ::operator new(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void Release(png_structp, png_voidp block) {
    ::operator delete(block);
}

void OnError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
void OnWarning(png_structp, png_const_charp) {}

bool OpenSession(PngSession* s, Bytes in) {
    s->png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning, nullptr, Allocate,
                                      Release);
    if (!s->png)
        return false;
    s->info = png_create_info_struct(s->png);
    s->source = PngSource{in.data, in.size, 0, in.mapped, PagesBehind(in)};
    png_set_read_fn(s->png, &s->source, ReadFromMemory);
    png_set_user_limits(s->png, kMaxDimension, kMaxDimension);
    png_set_chunk_malloc_max(s->png, kChunkMallocMax);
    return s->info != nullptr;
}

void CloseSession(PngSession* s) {
    if (s->png)
        png_destroy_read_struct(&s->png, s->info ? &s->info : nullptr, nullptr);
}

void CollectHeader(PngSession* s, PngHeaderInfo* header, PngPlan* plan) {
    png_structp png = s->png;
    png_infop info = s->info;
    plan->width = int(png_get_image_width(png, info));
    plan->height = int(png_get_image_height(png, info));
    header->colorType = png_get_color_type(png, info);
    header->bitDepth = png_get_bit_depth(png, info);
    header->interlaced = png_get_interlace_type(png, info) != PNG_INTERLACE_NONE;
    png_colorp colours = nullptr;
    if (png_get_PLTE(png, info, &colours, &header->paletteCount) & PNG_INFO_PLTE)
        header->paletteRgb = reinterpret_cast<const uint8_t*>(colours);
    png_bytep alpha = nullptr;
    png_color_16p key = nullptr;
    if (png_get_tRNS(png, info, &alpha, &header->alphaCount, &key) & PNG_INFO_tRNS) {
        header->paletteAlpha = alpha;
        header->hasKey = key && header->colorType != PNG_COLOR_TYPE_PALETTE;
        if (header->hasKey) {
            header->keyGrey = key->gray;
            header->keyRed = key->red;
            header->keyGreen = key->green;
            header->keyBlue = key->blue;
        }
    }
    png_uint_32 resX = 0, resY = 0;
    int unit = 0;
    if (png_get_pHYs(png, info, &resX, &resY, &unit) && unit == PNG_RESOLUTION_METER) {
        plan->dpmX = resX <= 0x7fffffff ? LONG(resX) : 0;
        plan->dpmY = resY <= 0x7fffffff ? LONG(resY) : 0;
    }
}

bool ReadHeader(PngSession* s, PngHeaderInfo* header, PngPlan* plan) {
    if (setjmp(png_jmpbuf(s->png)))
        return false;
    png_read_info(s->png, s->info);
    CollectHeader(s, header, plan);
    return true;
}

bool StartRows(PngSession* s, const PngPlan* plan) {
    if (setjmp(png_jmpbuf(s->png)))
        return false;
    if (plan->bgr)
        png_set_bgr(s->png);
    if (plan->swapToLittleEndian)
        png_set_swap(s->png);
    if (plan->interlaced)
        png_set_interlace_handling(s->png);
    png_read_update_info(s->png, s->info);
    return png_get_rowbytes(s->png, s->info) == PngRowBytes(*plan);
}

// Rows one at a time, straight into the sink when no step is needed.
bool ReadRows(PngSession* s, const PngPlan* plan, DibSink* sink, BYTE* buffer) {
    if (setjmp(png_jmpbuf(s->png)))
        return false;
    bool direct = plan->step == PngRowStep::Copy;
    for (int y = 0; y < plan->height; ++y) {
        BYTE* row = sink->Row(y);
        png_read_row(s->png, direct ? row : buffer, nullptr);
        if (!direct)
            FinishPngRow(*plan, buffer, row);
        sink->Commit(y);
    }
    return true;
}

bool ReadWholeImage(PngSession* s, BYTE** rows) {
    if (setjmp(png_jmpbuf(s->png)))
        return false;
    png_read_image(s->png, rows);
    return true;
}

// Interlaced rows come in seven passes, so they need the whole image: the block itself when rows go
// in unchanged at full size, otherwise a buffer of libpng's rows.
bool ReadInterlaced(PngSession* s, const PngPlan& plan, DibSink* sink) {
    std::vector<BYTE*> rows(size_t(plan.height));
    size_t rowBytes = PngRowBytes(plan);
    if (plan.step == PngRowStep::Copy && sink->Factor() == 1) {
        for (int y = 0; y < plan.height; ++y)
            rows[size_t(y)] = sink->Row(y);
        return ReadWholeImage(s, rows.data());
    }
    if (rowBytes > MaxDecodeBytes() / size_t(plan.height))
        return false;
    std::vector<BYTE> image(rowBytes * size_t(plan.height));
    for (int y = 0; y < plan.height; ++y)
        rows[size_t(y)] = image.data() + rowBytes * size_t(y);
    if (!ReadWholeImage(s, rows.data()))
        return false;
    for (int y = 0; y < plan.height; ++y) {
        FinishPngRow(plan, rows[size_t(y)], sink->Row(y));
        sink->Commit(y);
    }
    return true;
}

// After png_read_info libpng stands at the first IDAT chunk's data, its header read.
bool AtImageData(const PngSession& s, PngRowsSource* rows) {
    size_t pos = s.source.pos;
    if (pos < 16 || std::memcmp(s.source.data + pos - 4, "IDAT", 4) != 0)
        return false;
    *rows = PngRowsSource{s.source.data, s.source.size, pos, Be32(s.source.data + pos - 8), s.source.mapped};
    return true;
}

// 8-bit rows of a non-interlaced file are read here rather than through libpng: the same checks,
// a faster inflate. libpng's only transform at that depth is B, G, R order, done here too.
bool ReadRowsFast(const PngSession& s, const PngPlan& plan, DibSink* sink, BYTE* buffer) {
    PngRowsSource source;
    if (!AtImageData(s, &source))
        return false;
    static const int channels[] = {1, 0, 3, 1, 2, 0, 4};
    int bpp = channels[plan.colorType];
    bool swap = plan.bgr && (plan.colorType == 2 || plan.colorType == 6);
    bool direct = plan.step == PngRowStep::Copy;
    size_t rowBytes = PngRowBytes(plan);
    return ReadPngRows(source, plan.height, rowBytes, bpp, [&](int y, const uint8_t* raw) {
        BYTE* out = sink->Row(y);
        BYTE* target = direct ? out : buffer;
        if (swap)
            SwapRedAndBlue(raw, target, rowBytes, bpp);
        else
            std::memcpy(target, raw, rowBytes);
        if (!direct)
            FinishPngRow(plan, buffer, out);
        sink->Commit(y);
        return true;
    });
}

bool TakesFastRows(const PngPlan& plan) {
    return !PngRowsThroughLibpng() && !plan.interlaced && plan.bitDepth == 8 && plan.colorType != 1 &&
           plan.colorType != 5 && plan.colorType <= 6;
}

void FillFacts(const PngPlan& plan, const PngHeaderInfo& header, ImageFacts* facts) {
    static const int channels[] = {1, 0, 3, 1, 2, 0, 4};
    facts->format = FileFormat::Png;
    facts->width = plan.width;
    facts->height = plan.height;
    facts->typeCode = plan.type;
    facts->bitsPerPixel = header.bitDepth * channels[header.colorType];
    facts->dpmX = plan.dpmX;
    facts->dpmY = plan.dpmY;
}

bool DecodeSession(PngSession* s, const DecodeOptions& options, ImageFacts* facts, HGLOBAL* dib) {
    PngHeaderInfo header;
    PngPlan plan;
    if (!ReadHeader(s, &header, &plan) || header.colorType > 6 || !PlanPng(header, &plan))
        return false;
    FillFacts(plan, header, facts);
    if (options.factsOnly)
        return true;
    DibSink sink;
    if (!StartRows(s, &plan) || !sink.Start(plan.type, plan.width, plan.height, plan.dpmX, plan.dpmY,
                                            &plan.palette, options.minWidth, options.minHeight))
        return false;
    std::vector<BYTE> buffer(PngRowBytes(plan));
    bool ok = plan.interlaced       ? ReadInterlaced(s, plan, &sink)
              : TakesFastRows(plan) ? ReadRowsFast(*s, plan, &sink, buffer.data())
                                    : ReadRows(s, &plan, &sink, buffer.data());
    if (ok)
        *dib = sink.Finish();
    return ok && *dib;
}
} // namespace

bool DecodePng(Bytes in, const DecodeOptions& options, ImageFacts* facts, HGLOBAL* dib) {
    if (!PlausibleSize(in))
        return false;
    PngSession session;
    bool ok = OpenSession(&session, in) && DecodeSession(&session, options, facts, dib);
    CloseSession(&session);
    return ok;
}

} // namespace viz::detail
