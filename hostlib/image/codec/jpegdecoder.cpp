// JPEG on libjpeg-turbo. Its errors arrive by longjmp, so the calls into it sit in plain C-style
// functions over a plain session struct, each with its own setjmp; C++ objects stay in DecodeJpeg.
// A thumbnail uses the library's DCT scaling and a fast inverse DCT, so it never decodes full size.
#include "hostlib/image/codec/decoders.h"
#include "hostlib/image/codec/dibsink.h"
#include "hostlib/image/codec/jpegresolution.h"
#include "hostlib/image/codec/orientation.h"
#include "hostlib/image/codec/pixelrows.h"

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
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

// The library's buffers beyond what the budget leaves it are a refusal for memory, as the block is.
void OnError(j_common_ptr cinfo) {
    int code = cinfo->err->msg_code;
    if (code == JERR_OUT_OF_MEMORY || code == JERR_NO_BACKING_STORE)
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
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

// Every Huffman-coded block costs at least one bit, so a file this short cannot hold the image. An
// arithmetic coder adapts to a flat picture until a block costs a small fraction of a bit, so its
// bound is looser; it still refuses a header that claims a huge image over a few bytes of data.
constexpr unsigned long long kHuffmanBlocksPerByte = 8;
constexpr unsigned long long kArithmeticBlocksPerByte = 8192;

bool PlausibleSize(const jpeg_decompress_struct& c, size_t fileSize) {
    unsigned long long blocks = (unsigned long long)((c.image_width + 7) / 8) * ((c.image_height + 7) / 8);
    return blocks / (c.arith_code ? kArithmeticBlocksPerByte : kHuffmanBlocksPerByte) <= fileSize;
}

// A progressive file whose scans leave a coefficient of some component never coded ended early: the
// picture would be padded, as a truncated sequential one is.
bool ScansComplete(const jpeg_decompress_struct& c) {
    if (!c.progressive_mode || !c.coef_bits)
        return true;
    for (int ci = 0; ci < c.num_components; ++ci)
        for (int k = 0; k < DCTSIZE2; ++k)
            if (c.coef_bits[ci][k] < 0)
                return false;
    return true;
}

// What the output block takes: the image at the library's scale, reduced further by the sink for a
// thumbnail. SIZE_MAX when it is beyond the decode budget.
size_t OutputBlockBytes(const jpeg_decompress_struct& c, const DecodeOptions& o, int type) {
    int width = int(c.output_width), height = int(c.output_height);
    int factor = ReductionFactor(width, height, o.minWidth, o.minHeight);
    size_t bytes = 0;
    if (!DibBlockSize(factor == 1 ? type : ReducedType(type), (width + factor - 1) / factor,
                      (height + factor - 1) / factor, &bytes))
        return SIZE_MAX;
    return bytes;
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

// The library's own buffers (a progressive image holds every coefficient) get what the decode budget
// leaves beside the output block; an image that needs more is refused before either is allocated.
bool StartDecompress(JpegSession* s, const DecodeOptions& options, int type) {
    if (setjmp(s->errors.jump))
        return false;
    jpeg_decompress_struct& c = s->cinfo;
    c.out_color_space = IsGrey(c) ? JCS_GRAYSCALE : IsInk(c) ? JCS_CMYK : JCS_EXT_BGR;
    c.scale_num = unsigned(ScaleEighths(c, options));
    c.scale_denom = 8;
    if (c.scale_num < 8) {
        c.dct_method = JDCT_IFAST;
        c.do_block_smoothing = FALSE;
    }
    jpeg_calc_output_dimensions(&c);
    size_t block = OutputBlockBytes(c, options, type), budget = MaxDecodeBytes();
    if (block >= budget) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return false;
    }
    c.mem->max_memory_to_use = long(std::min<size_t>(budget - block, 0x7fffffff));
    return jpeg_start_decompress(&c) && ScansComplete(c);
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

int Orientation(const jpeg_decompress_struct& c) {
    for (jpeg_saved_marker_ptr m = c.marker_list; m; m = m->next)
        if (m->marker == kApp1 && m->data_length >= 6 && std::memcmp(m->data, "Exif\0\0", 6) == 0)
            return ValidOrientation(ExifOrientation(m->data, m->data_length));
    return 1;
}

// Rows are decoded in stored order, at the stored axes' scale and reduction, and the block is turned
// to the EXIF orientation at the end, as a TIFF's is.
bool DecodeSession(JpegSession* s, Bytes in, const DecodeOptions& options, ImageFacts* facts, HGLOBAL* dib) {
    if (!ReadHeader(s, in) || !AcceptableSize(s->cinfo.image_width, s->cinfo.image_height) ||
        !PlausibleSize(s->cinfo, in.size))
        return false;
    FillFacts(s->cinfo, facts);
    const ImageFacts stored = *facts;
    const int orientation = Orientation(s->cinfo);
    OrientFacts(orientation, facts);
    if (options.factsOnly)
        return true;
    DecodeOptions storedOptions = options;
    StoredMinimum(orientation, &storedOptions.minWidth, &storedOptions.minHeight);
    if (!StartDecompress(s, storedOptions, stored.typeCode))
        return false;
    DibSink sink;
    const jpeg_decompress_struct& c = s->cinfo;
    if (!sink.Start(stored.typeCode, int(c.output_width), int(c.output_height), stored.dpmX, stored.dpmY,
                    nullptr, storedOptions.minWidth, storedOptions.minHeight))
        return false;
    std::vector<BYTE> inkRow(IsInk(c) ? size_t(c.output_width) * 4 : 0);
    if (!ReadRows(s, &sink, inkRow.data()))
        return false;
    *dib = sink.Finish();
    return OrientDib(orientation, dib);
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
