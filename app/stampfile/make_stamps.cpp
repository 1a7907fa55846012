// Makes the installed stamp set: for each stamp a PNG in the stamp's colour and a PNG mask holding
// its ink (a double rounded frame and the word), drawn with the project's own painting layer, plus
// "StampInfo.ini" listing them. Usage: make_stamps <output folder>
#include "platform/gdi/gdi.h"
#include "platform/present/png_io.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct StampDesign {
    const char* section;
    const wchar_t* word;
    COLORREF ink;
    bool deepColour; // stored as 48-bit colour, so the installer's conversion runs on real data
};

// The order here is the numbering in StampInfo.ini, 0 for Approved to 7 for Void. Each section
// doubles as the stem of its two file names and as an ini heading, so it must be unique and usable
// in both places.
const StampDesign kStamps[] = {
    {"Approved", L"APPROVED", RGB(22, 128, 58), false},
    {"Received", L"RECEIVED", RGB(30, 80, 170), true},
    {"Paid", L"PAID", RGB(200, 30, 40), false},
    {"Draft", L"DRAFT", RGB(90, 90, 100), false},
    {"Confidential", L"CONFIDENTIAL", RGB(170, 20, 60), false},
    {"Urgent", L"URGENT", RGB(225, 90, 10), false},
    {"Copy", L"COPY", RGB(40, 110, 160), false},
    {"Void", L"VOID", RGB(120, 20, 20), false},
};

constexpr int kHeight = 96;
constexpr int kMargin = 6;

// A memory DC over a 32-bit bitmap, white ink on black, so that brightness is the ink's coverage.
class InkCanvas {
public:
    // A fresh memory DC has no colour bitmap of the wanted size, so one is selected here, and the
    // object it displaces is kept for the destructor.
    InkCanvas(int width, int height) {
        m_dc = CreateCompatibleDC(nullptr);
        m_bitmap = CreateBitmap(width, height, 1, 32, nullptr);
        m_previous = SelectObject(m_dc, m_bitmap);
        // CreateBitmap without initial bits leaves the pixels undefined. They must be black before
        // drawing, because whatever brightness is left over would count as ink.
        RECT all = {0, 0, width, height};
        FillRect(m_dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    }
    ~InkCanvas() {
        // The bitmap must leave the DC before it is deleted, since GDI does not delete a bitmap
        // that is still selected.
        SelectObject(m_dc, m_previous);
        DeleteObject(m_bitmap);
        DeleteDC(m_dc);
    }
    HDC dc() const { return m_dc; }
    // Ink is white on black, so one channel is enough: 0 is bare, 255 is full ink, and smoothed
    // edges lie between.
    int Coverage(int x, int y) const { return GetGValue(GetPixel(m_dc, x, y)); }

private:
    HDC m_dc;
    HBITMAP m_bitmap;
    HGDIOBJ m_previous;
};

HFONT StampFont(int height) {
    LOGFONTW lf{};
    // A negative height asks for the character height; a positive one would mean the cell height,
    // which includes internal leading.
    lf.lfHeight = -height;
    lf.lfWeight = 800;
    wcscpy(lf.lfFaceName, L"DejaVu Sans");
    return CreateFontIndirectW(&lf);
}

int WordWidth(const wchar_t* word, int fontHeight) {
    // The real canvas cannot be made before the word's width is known, so the text is measured on
    // a throwaway one. Its 8 x 8 size has no effect on the extent.
    InkCanvas probe(8, 8);
    HFONT font = StampFont(fontHeight);
    HGDIOBJ old = SelectObject(probe.dc(), font);
    SIZE size{};
    GetTextExtentPoint32W(probe.dc(), word, static_cast<int>(wcslen(word)), &size);
    SelectObject(probe.dc(), old);
    DeleteObject(font);
    return size.cx;
}

void DrawFrame(HDC dc, int width, int penWidth, int inset) {
    HPEN pen = CreatePen(PS_SOLID, penWidth, RGB(255, 255, 255));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    // RoundRect fills its inside with the current brush. Without the null brush the default white
    // one would turn the whole stamp into ink.
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    RoundRect(dc, inset, inset, width - inset, kHeight - inset, 22, 22);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
}

void DrawWord(HDC dc, const wchar_t* word, int width, int fontHeight) {
    HFONT font = StampFont(fontHeight);
    HGDIOBJ old = SelectObject(dc, font);
    SetTextColor(dc, RGB(255, 255, 255));
    // In the default opaque mode the text would bring a filled background box with it, and a white
    // box would read as solid ink.
    SetBkMode(dc, TRANSPARENT);
    RECT box = {0, 0, width, kHeight};
    // DT_VCENTER takes effect only together with DT_SINGLELINE.
    DrawTextW(dc, word, -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, old);
    DeleteObject(font);
}

// The stamp's colour, a little deeper where the ink is dense, as wet ink looks.
uint16_t Shade(int channel, int coverage, int maxValue) {
    // Full coverage takes a tenth off the channel: for 200 at coverage 255, 200 * 255 / 2550 is
    // 20, which gives 180. At 16 bits that becomes 180 * 65535 / 255 = 46260. The largest product,
    // 255 * 65535, still fits an int.
    int value = channel - (channel * coverage) / 2550;
    return static_cast<uint16_t>(value * maxValue / 255);
}

bool MakeStamp(const std::string& folder, const StampDesign& design) {
    const int fontHeight = 44;
    // Each side gets 32 pixels beyond the word. The inner frame is drawn at inset 14 with a
    // 2-pixel pen, so the letters stay clear of it.
    const int width = WordWidth(design.word, fontHeight) + 2 * (kMargin + 26);
    InkCanvas canvas(width, kHeight);
    DrawFrame(canvas.dc(), width, 6, kMargin);
    DrawFrame(canvas.dc(), width, 2, kMargin + 8);
    DrawWord(canvas.dc(), design.word, width, fontHeight);

    // The picture has the ink colour in every pixel, even where coverage is 0; the stamp's shape
    // is carried by the mask alone.
    present::PngImage image{width, kHeight, 3, design.deepColour ? 16 : 8, {}};
    // Coverage never exceeds 255, so the mask stays 8-bit grey even when the picture is 48-bit.
    present::PngImage mask{width, kHeight, 1, 8, {}};
    const int maxValue = design.deepColour ? 65535 : 255;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < width; ++x) {
            int coverage = canvas.Coverage(x, y);
            image.samples.push_back(Shade(GetRValue(design.ink), coverage, maxValue));
            image.samples.push_back(Shade(GetGValue(design.ink), coverage, maxValue));
            image.samples.push_back(Shade(GetBValue(design.ink), coverage, maxValue));
            mask.samples.push_back(static_cast<uint16_t>(coverage));
        }
    const std::string base = folder + "/" + design.section;
    // The mask is not attempted when the picture fails.
    return present::WritePng(image, base + ".png") && present::WritePng(mask, base + "_mask.png");
}

bool WriteInfo(const std::string& folder) {
    std::ofstream ini(folder + "/StampInfo.ini");
    ini << "[STAMPNAME]\nCount=" << std::size(kStamps) << "\n";
    for (size_t i = 0; i < std::size(kStamps); ++i)
        ini << i << "=" << kStamps[i].section << "\n";
    for (const StampDesign& design : kStamps)
        ini << "\n[" << design.section << "]\nPNG=" << design.section << ".png\nPNGMASK=" << design.section
            << "_mask.png\nName=" << design.section << "\n";
    // A failed open sets the stream's fail state, which stays set through the insertions, so this
    // one test covers the open too.
    return static_cast<bool>(ini);
}

} // namespace

int main(int argc, char** argv) {
    // Exit code 2 marks wrong usage, and 1 a file that could not be written.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    for (const StampDesign& design : kStamps)
        if (!MakeStamp(argv[1], design)) {
            std::fprintf(stderr, "cannot write the stamp %s\n", design.section);
            return 1;
        }
    // The list comes last, so a run that fails on an image never gets as far as writing the list
    // for it.
    return WriteInfo(argv[1]) ? 0 : 1;
}
