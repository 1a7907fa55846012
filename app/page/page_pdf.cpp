#include "app/page/page_pdf.h"

#include "app/page/page_document.h"
#include "app/page/page_view.h"
#include "app/page/sheet_units.h"
#include "hostlib/annot/dibblock.h"
#include "hostlib/annot/uao_stamps.h"
#include "hostlib/image/pviz.h"
#include "platform/kernel/files/tempfiles.h"
#include "platform/kernel/text/textcodec.h"
#include "platform/windows.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <memory>
#include <vector>

namespace host {
namespace {

struct SurfaceCloser {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextCloser {
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceCloser>;
using Context = std::unique_ptr<cairo_t, ContextCloser>;

cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// The image as 24-bit colour, the one layout read below; false when it is no image.
bool AsRgb24(const PViz& source, PViz& out) {
    if (source.GetImageType() == viz::kImageTrueColor) {
        out = source;
        return true;
    }
    return out.CreateImage(viz::kImageTrueColor, source.GetImageWidth(), source.GetImageHeight(), 0, nullptr,
                           0, 0, 0xF, 0, 0) &&
           out.ConvertImage(&source, 0, 0, 0, nullptr, 0, 100);
}

bool BlockAsRgb24(HGLOBAL block, PViz& out) {
    PViz source;
    HGLOBAL copy = annot::DuplicateBlock(block);
    if (!copy || !source.Attach(copy)) {
        if (copy)
            GlobalFree(copy);
        return false;
    }
    return AsRgb24(source, out);
}

// The pixel at (x, y), top row first, as 0x00RRGGBB.
uint32_t PixelOf(const PViz& image, int x, int y) {
    const BITMAPINFOHEADER* header = image.GetBIH();
    const int height = image.GetImageHeight();
    const size_t stride = (size_t(image.GetImageWidth()) * 3 + 3) & ~size_t(3);
    const BYTE* bits = reinterpret_cast<const BYTE*>(header) + header->biSize;
    const BYTE* p = bits + stride * size_t(header->biHeight > 0 ? height - 1 - y : y) + size_t(x) * 3;
    return uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
}

// The colour image, with the mask's grey (255 shows the stamp) as its alpha when there is one of
// the same size.
Surface ToCairo(const PViz& colour, const PViz* mask) {
    const int width = colour.GetImageWidth(), height = colour.GetImageHeight();
    const bool masked =
        mask && mask->GetImageWidth() == width && mask->GetImageHeight() == height && !mask->IsEmpty();
    Surface surface(
        cairo_image_surface_create(masked ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, width, height));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        return nullptr;
    cairo_surface_flush(surface.get());
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + size_t(stride) * y);
        for (int x = 0; x < width; ++x) {
            const uint32_t rgb = PixelOf(colour, x, y);
            if (!masked) {
                row[x] = 0xFF000000u | rgb;
                continue;
            }
            // Cairo keeps colour premultiplied by alpha.
            const uint32_t a = PixelOf(*mask, x, y) & 0xFF;
            auto times = [a](uint32_t c) { return (c * a + 127) / 255; };
            row[x] =
                a << 24 | times(rgb >> 16 & 0xFF) << 16 | times(rgb >> 8 & 0xFF) << 8 | times(rgb & 0xFF);
        }
    }
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

void DrawImage(cairo_t* cr, cairo_surface_t* image, const RECT& into) {
    const int width = cairo_image_surface_get_width(image), height = cairo_image_surface_get_height(image);
    if (width <= 0 || height <= 0 || into.right <= into.left || into.bottom <= into.top)
        return;
    cairo_save(cr);
    cairo_translate(cr, into.left, into.top);
    cairo_scale(cr, double(into.right - into.left) / width, double(into.bottom - into.top) / height);
    cairo_set_source_surface(cr, image, 0, 0);
    cairo_rectangle(cr, 0, 0, width, height);
    cairo_fill(cr);
    cairo_restore(cr);
}

void DrawImageStamp(cairo_t* cr, HGLOBAL dib, HGLOBAL maskBlock, const RECT& at) {
    PViz colour, mask;
    if (!dib || !BlockAsRgb24(dib, colour))
        return;
    const bool hasMask = maskBlock && BlockAsRgb24(maskBlock, mask);
    if (Surface image = ToCairo(colour, hasMask ? &mask : nullptr))
        DrawImage(cr, image.get(), at);
}

std::vector<std::wstring> LinesOf(const std::wstring& text) {
    std::vector<std::wstring> lines(1);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n')
            continue;
        if (text[i] == L'\n' || text[i] == L'\r')
            lines.emplace_back();
        else
            lines.back() += text[i];
    }
    return lines;
}

// One line of text with its baseline's start at (x, y). Each character goes where the platform's
// own layout puts it (its advances are whole pixels), so the line is as long as on the screen; the
// characters stay one run of text, which readers search and copy.
void ShowLine(cairo_t* cr, HDC measure, const std::wstring& line, double x, double y) {
    const std::string utf8 = kernel::ToUtf8(line);
    cairo_glyph_t* glyphs = nullptr;
    cairo_text_cluster_t* clusters = nullptr;
    int glyphCount = 0, clusterCount = 0;
    cairo_text_cluster_flags_t flags{};
    if (cairo_scaled_font_text_to_glyphs(cairo_get_scaled_font(cr), x, y, utf8.data(), int(utf8.size()),
                                         &glyphs, &glyphCount, &clusters, &clusterCount,
                                         &flags) != CAIRO_STATUS_SUCCESS)
        return;
    // Each cluster is one character of the line (the toy font API maps characters one to one).
    size_t unit = 0;
    int glyph = 0;
    for (int c = 0; c < clusterCount && unit <= line.size(); ++c) {
        SIZE before{};
        GetTextExtentPoint32W(measure, line.c_str(), int(unit), &before);
        for (int g = 0; g < clusters[c].num_glyphs && glyph < glyphCount; ++g)
            glyphs[glyph++].x = x + before.cx;
        unit += line[unit] >= 0xD800 && line[unit] < 0xDC00 ? 2 : 1; // a surrogate pair is one character
    }
    cairo_show_text_glyphs(cr, utf8.data(), int(utf8.size()), glyphs, glyphCount, clusters, clusterCount,
                           flags);
    cairo_glyph_free(glyphs);
    cairo_text_cluster_free(clusters);
}

// The text laid out as the exported page shows it (each line centred in the stamp's rectangle, one
// cell height apart, in sheet units), measured by the platform's own font so both agree, and drawn
// in the same face.
void DrawTextStamp(cairo_t* cr, HDC measure, const CUAOTextStamp& stamp) {
    const std::wstring text(static_cast<LPCWSTR>(stamp.m_strText));
    if (text.empty())
        return;
    LOGFONTW log = stamp.m_lf;
    HFONT font = CreateFontIndirectW(&log);
    HGDIOBJ previous = SelectObject(measure, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(measure, &metrics);
    wchar_t face[LF_FACESIZE] = {};
    GetTextFaceW(measure, LF_FACESIZE, face);
    const RECT& at = stamp.m_rcPos;
    cairo_save(cr);
    cairo_select_font_face(cr, kernel::ToUtf8(face).c_str(),
                           log.lfItalic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                           log.lfWeight >= FW_SEMIBOLD ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, metrics.tmHeight - metrics.tmInternalLeading);
    const COLORREF colour = stamp.m_crText;
    cairo_set_source_rgb(cr, GetRValue(colour) / 255.0, GetGValue(colour) / 255.0, GetBValue(colour) / 255.0);
    int top = at.top;
    for (const std::wstring& line : LinesOf(text)) {
        SIZE size{};
        GetTextExtentPoint32W(measure, line.c_str(), int(line.size()), &size);
        ShowLine(cr, measure, line, at.left + ((at.right - at.left) - size.cx) / 2, top + metrics.tmAscent);
        top += metrics.tmHeight;
    }
    cairo_restore(cr);
    SelectObject(measure, previous);
    DeleteObject(font);
}

void DrawStamp(cairo_t* cr, HDC measure, CUAO& stamp) {
    const RECT at = stamp.GetPos();
    if (auto* text = dynamic_cast<CUAOTextStamp*>(&stamp))
        DrawTextStamp(cr, measure, *text);
    else if (auto* masked = dynamic_cast<CUAOBmpStampWithMask*>(&stamp))
        DrawImageStamp(cr, masked->m_hDib, masked->m_hMask, at);
    else if (auto* plain = dynamic_cast<CUAOBmpStamp*>(&stamp))
        DrawImageStamp(cr, plain->m_hDib, nullptr, at);
}

} // namespace

bool RenderPagePdf(HWND pageView, std::string* bytes) {
    CPageDocument* document = PageDocumentOf(pageView);
    const RECT sheet = kWholeSheet;
    const int width = sheet.right - sheet.left, height = sheet.bottom - sheet.top;
    if (!document || width <= 0 || height <= 0)
        return false;
    bytes->clear();
    Surface pdf(
        cairo_pdf_surface_create_for_stream(AppendBytes, bytes, kSheetWidthPoints, kSheetHeightPoints));
    Context cr(cairo_create(pdf.get()));
    // The page's own sheet units mapped onto the sheet in points; whatever lies past the sheet's edge
    // is cut off, as on the screen.
    cairo_scale(cr.get(), kSheetWidthPoints / width, kSheetHeightPoints / height);
    cairo_rectangle(cr.get(), 0, 0, width, height);
    cairo_clip(cr.get());
    if (PViz* image = document->Image()) {
        PViz colour;
        Surface pixels = AsRgb24(*image, colour) ? ToCairo(colour, nullptr) : nullptr;
        if (pixels)
            DrawImage(cr.get(), pixels.get(),
                      ImageRectOnSheet(sheet, image->GetImageWidth(), image->GetImageHeight()));
    }
    HDC measure = CreateCompatibleDC(nullptr);
    for (size_t i = 0; i < document->StampCount(); ++i)
        DrawStamp(cr.get(), measure, *document->Stamp(i));
    DeleteDC(measure);
    cairo_show_page(cr.get());
    cr.reset();
    cairo_surface_finish(pdf.get());
    return cairo_surface_status(pdf.get()) == CAIRO_STATUS_SUCCESS && !bytes->empty();
}

bool ExportPagePdf(HWND pageView, const std::wstring& path) {
    std::string bytes;
    return RenderPagePdf(pageView, &bytes) && kernel::ReplaceFileAtomically(path, bytes);
}

} // namespace host
