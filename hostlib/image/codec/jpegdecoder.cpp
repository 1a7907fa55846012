// JPEG on libjpeg-turbo. Its errors arrive by longjmp, so the calls into it sit in plain C-style
// functions over a plain session struct, each with its own setjmp; C++ objects stay in DecodeJpeg.
// A thumbnail uses the library's DCT scaling and a fast inverse DCT, so it never decodes full size.
#include "hostlib/image/codec/decoders.h"
#include "hostlib/image/codec/dibsink.h"
#include "hostlib/image/codec/jpegresolution.h"

#include <csetjmp>
#include <cstdio>
#include <vector>

#include <jerror.h>
#include <jpeglib.h>

namespace viz::detail {

namespace {
constexpr int kApp1 = JPEG_APP0 + 1;

struct JpegErrors {
    jpeg_error_mgr manager;
    jmp_buf jump;
    bool truncated;
};

struct JpegSession {
    jpeg_decompress_struct cinfo;
    JpegErrors errors;
    bool created;
};

void OnError(j_common_ptr cinfo) {
    longjmp(reinterpret_cast<JpegErrors*>(cinfo->err)->jump, 1);
}

// Data that ends early is padded by the library; an image completed that way is not a success.
void OnMessage(j_common_ptr cinfo, int level) {
    if (level < 0 && cinfo->err->msg_code == JWRN_JPEG_EOF)
        reinterpret_cast<JpegErrors*>(cinfo->err)->truncated = true;
}

void OnOutput(j_common_ptr) {}

bool ReadHeader(JpegSession* s, Bytes in) {
    s->cinfo.err = jpeg_std_error(&s->errors.manager);
    s->errors.manager.error_exit = OnError;
    s->errors.manager.emit_message = OnMessage;
    s->errors.manager.output_message = OnOutput;
    if (setjmp(s->errors.jump))
        return false;
    jpeg_create_decompress(&s->cinfo);
    s->created = true;
    jpeg_mem_src(&s->cinfo, in.data, (unsigned long)in.size);
    jpeg_save_markers(&s->cinfo, kApp1, 0xFFFF);
    return jpeg_read_header(&s->cinfo, TRUE) == JPEG_HEADER_OK;
}

bool IsGrey(const jpeg_decompress_struct& c) {
    return c.jpeg_color_space == JCS_GRAYSCALE;
}
bool IsInk(const jpeg_decompress_struct& c) {
    return c.jpeg_color_space == JCS_CMYK || c.jpeg_color_space == JCS_YCCK;
}

void Resolution(const jpeg_decompress_struct& c, LONG* dpmX, LONG* dpmY) {
    if (c.saw_JFIF_marker && JfifResolution(c.density_unit, c.X_density, c.Y_density, dpmX, dpmY))
        return;
    for (jpeg_saved_marker_ptr m = c.marker_list; m; m = m->next)
        if (m->marker == kApp1 && ExifResolution(m->data, m->data_length, dpmX, dpmY))
            return;
}

// Every Huffman-coded block costs at least one bit, so a file this short cannot hold the image.
bool PlausibleSize(const jpeg_decompress_struct& c, size_t fileSize) {
    if (c.arith_code)
        return true;
    unsigned long long blocks = (unsigned long long)((c.image_width + 7) / 8) * ((c.image_height + 7) / 8);
    return blocks / 8 <= fileSize;
}

// The smallest scale in eighths that keeps the image at least minWidth x minHeight.
int ScaleEighths(const jpeg_decompress_struct& c, const DecodeOptions& o) {
    if (o.minWidth <= 0 || o.minHeight <= 0)
        return 8;
    for (int n = 1; n < 8; ++n)
        if ((c.image_width * n + 7) / 8 >= unsigned(o.minWidth) &&
            (c.image_height * n + 7) / 8 >= unsigned(o.minHeight))
            return n;
    return 8;
}

bool StartDecompress(JpegSession* s, int eighths) {
    if (setjmp(s->errors.jump))
        return false;
    jpeg_decompress_struct& c = s->cinfo;
    c.out_color_space = IsGrey(c) ? JCS_GRAYSCALE : IsInk(c) ? JCS_CMYK : JCS_EXT_BGR;
    c.scale_num = unsigned(eighths);
    c.scale_denom = 8;
    if (eighths < 8) {
        c.dct_method = JDCT_IFAST;
        c.do_block_smoothing = FALSE;
    }
    c.mem->max_memory_to_use = long(MaxDecodeBytes() > 0x7fffffff ? 0x7fffffff : MaxDecodeBytes());
    return jpeg_start_decompress(&c);
}

// Adobe writes CMYK and YCCK inverted (0 is full ink); without the Adobe marker they are plain.
void InkToBgr(const BYTE* cmyk, int width, bool inverted, BYTE* bgr) {
    for (int x = 0; x < width; ++x, cmyk += 4, bgr += 3) {
        unsigned c = cmyk[0], m = cmyk[1], y = cmyk[2], k = cmyk[3];
        if (!inverted) {
            c = 255 - c, m = 255 - m, y = 255 - y, k = 255 - k;
        }
        bgr[0] = BYTE((y * k + 127) / 255);
        bgr[1] = BYTE((m * k + 127) / 255);
        bgr[2] = BYTE((c * k + 127) / 255);
    }
}

bool ReadRows(JpegSession* s, DibSink* sink, BYTE* inkRow) {
    if (setjmp(s->errors.jump))
        return false;
    jpeg_decompress_struct& c = s->cinfo;
    bool ink = IsInk(c), inverted = c.saw_Adobe_marker;
    while (c.output_scanline < c.output_height) {
        int y = int(c.output_scanline);
        JSAMPROW row = ink ? inkRow : sink->Row(y);
        if (jpeg_read_scanlines(&c, &row, 1) != 1)
            return false;
        if (ink)
            InkToBgr(inkRow, int(c.output_width), inverted, sink->Row(y));
        sink->Commit(y);
    }
    return !s->errors.truncated;
}

void FillFacts(const jpeg_decompress_struct& c, ImageFacts* facts) {
    facts->format = FileFormat::Jpeg;
    facts->width = int(c.image_width);
    facts->height = int(c.image_height);
    facts->typeCode = IsGrey(c) ? kImage256Greys : kImageTrueColor;
    facts->bitsPerPixel = 8 * c.num_components;
    Resolution(c, &facts->dpmX, &facts->dpmY);
}

bool DecodeSession(JpegSession* s, Bytes in, const DecodeOptions& options, ImageFacts* facts, HGLOBAL* dib) {
    if (!ReadHeader(s, in) || !AcceptableSize(s->cinfo.image_width, s->cinfo.image_height) ||
        !PlausibleSize(s->cinfo, in.size))
        return false;
    FillFacts(s->cinfo, facts);
    if (options.factsOnly)
        return true;
    if (!StartDecompress(s, ScaleEighths(s->cinfo, options)))
        return false;
    DibSink sink;
    const jpeg_decompress_struct& c = s->cinfo;
    if (!sink.Start(facts->typeCode, int(c.output_width), int(c.output_height), facts->dpmX, facts->dpmY,
                    nullptr, options.minWidth, options.minHeight))
        return false;
    std::vector<BYTE> inkRow(IsInk(c) ? size_t(c.output_width) * 4 : 0);
    if (!ReadRows(s, &sink, inkRow.data()))
        return false;
    *dib = sink.Finish();
    return *dib != nullptr;
}
} // namespace

bool DecodeJpeg(Bytes in, const DecodeOptions& options, ImageFacts* facts, HGLOBAL* dib) {
    JpegSession session{};
    bool ok = DecodeSession(&session, in, options, facts, dib);
    if (session.created)
        jpeg_destroy_decompress(&session.cinfo);
    return ok;
}

} // namespace viz::detail
