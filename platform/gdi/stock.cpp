// Stock objects and the classic system colour scheme. Stock objects live as long as the process, are
// shared by every DC and are never counted or freed (DeleteObject on one does nothing).
#include "platform/gdi/dc.h"

#include <array>
#include <cwchar>
#include <mutex>

namespace gdi {
namespace {

// Builds one process-wide table of shared GDI handles on first use and answers lookups from it.
// The Stock constructor makes each object through a small helper, which marks it as stock and
// registers it with AddObject; the accessors then only index the table and cast the handle. System
// colours are a compile-time array, so GetSysColor works without building the table, while
// GetSysColorBrush needs it. The count here relies on DC_PEN being the highest stock index.
constexpr int kStockCount = DC_PEN + 1;
constexpr int kSysColorCount = COLOR_MENUBAR + 1;

// Indexed directly by the COLOR_ constants, so the order of the rows is their meaning. A row left
// out would shift the later colours and fill the end with 0 (black) without a compile error.
constexpr std::array<COLORREF, kSysColorCount> kSysColors = {
    RGB(192, 192, 192), // COLOR_SCROLLBAR
    RGB(0, 128, 128),   // COLOR_BACKGROUND
    RGB(0, 0, 128),     // COLOR_ACTIVECAPTION
    RGB(128, 128, 128), // COLOR_INACTIVECAPTION
    RGB(192, 192, 192), // COLOR_MENU
    RGB(255, 255, 255), // COLOR_WINDOW
    RGB(0, 0, 0),       // COLOR_WINDOWFRAME
    RGB(0, 0, 0),       // COLOR_MENUTEXT
    RGB(0, 0, 0),       // COLOR_WINDOWTEXT
    RGB(255, 255, 255), // COLOR_CAPTIONTEXT
    RGB(192, 192, 192), // COLOR_ACTIVEBORDER
    RGB(192, 192, 192), // COLOR_INACTIVEBORDER
    RGB(128, 128, 128), // COLOR_APPWORKSPACE
    RGB(0, 0, 128),     // COLOR_HIGHLIGHT
    RGB(255, 255, 255), // COLOR_HIGHLIGHTTEXT
    RGB(192, 192, 192), // COLOR_BTNFACE
    RGB(128, 128, 128), // COLOR_BTNSHADOW
    RGB(128, 128, 128), // COLOR_GRAYTEXT
    RGB(0, 0, 0),       // COLOR_BTNTEXT
    RGB(192, 192, 192), // COLOR_INACTIVECAPTIONTEXT
    RGB(255, 255, 255), // COLOR_BTNHIGHLIGHT
    RGB(0, 0, 0),       // COLOR_3DDKSHADOW
    RGB(192, 192, 192), // COLOR_3DLIGHT: the classic scheme keeps it equal to the face
    RGB(0, 0, 0),       // COLOR_INFOTEXT
    RGB(255, 255, 225), // COLOR_INFOBK
    RGB(0, 0, 0),       // 25: unused
    RGB(0, 0, 128),     // COLOR_HOTLIGHT
    RGB(16, 132, 208),  // COLOR_GRADIENTACTIVECAPTION
    RGB(192, 192, 192), // COLOR_GRADIENTINACTIVECAPTION
    RGB(0, 0, 128),     // COLOR_MENUHILIGHT
    RGB(192, 192, 192), // COLOR_MENUBAR
};

// The flag must be set before the move, which leaves `o` empty. BrushPaint and PenPaint test it
// before they compare a handle with the DC brush or DC pen.
template <class T> HGDIOBJ AddStock(std::unique_ptr<T> o) {
    o->stock = true;
    return AddObject(std::move(o));
}

HGDIOBJ StockBrush(UINT style, COLORREF color) {
    auto b = std::make_unique<BrushObject>();
    b->log = LOGBRUSH{style, color, 0};
    return AddStock(std::move(b));
}

// The pen width is a POINT of which only x counts, hence {1, 0}.
HGDIOBJ StockPen(UINT style, COLORREF color) {
    auto p = std::make_unique<PenObject>();
    p->log = LOGPEN{style, {1, 0}, color};
    return AddStock(std::move(p));
}

// A positive height asks for a cell height and a negative one for a character height, so 16 and
// -11 are measured differently. At most LF_FACESIZE - 1 characters of the face name are copied.
HGDIOBJ StockFont(LONG height, LONG weight, BYTE pitch, const wchar_t* face) {
    auto f = std::make_unique<FontObject>();
    f->log.lfHeight = height;
    f->log.lfWeight = weight;
    f->log.lfCharSet = ANSI_CHARSET;
    f->log.lfPitchAndFamily = pitch;
    std::wcsncpy(f->log.lfFaceName, face, LF_FACESIZE - 1);
    return AddStock(std::move(f));
}

// The twenty static colours of the system palette.
HGDIOBJ StockPalette() {
    // The position of a colour here becomes its palette index, so reordering the rows would change
    // what existing indexes show.
    static const BYTE kStatic[20][3] = {{0, 0, 0},       {128, 0, 0},     {0, 128, 0},     {128, 128, 0},
                                        {0, 0, 128},     {128, 0, 128},   {0, 128, 128},   {192, 192, 192},
                                        {192, 220, 192}, {166, 202, 240}, {255, 251, 240}, {160, 160, 164},
                                        {128, 128, 128}, {255, 0, 0},     {0, 255, 0},     {255, 255, 0},
                                        {0, 0, 255},     {255, 0, 255},   {0, 255, 255},   {255, 255, 255}};
    auto p = std::make_unique<PaletteObject>();
    for (const auto& c : kStatic)
        p->entries.push_back(PALETTEENTRY{c[0], c[1], c[2], 0});
    return AddStock(std::move(p));
}

// A single monochrome pixel of value 0. It has a member of its own in Stock because no
// GetStockObject index stands for a bitmap.
HGDIOBJ StockBitmap() {
    auto b = std::make_unique<BitmapObject>();
    b->surface.Resize(1, 1, 0);
    b->bitsPixel = 1;
    return AddStock(std::move(b));
}

// The arrays start out as null handles, so an index that the constructor does not assign, such as
// 9 between NULL_PEN and OEM_FIXED_FONT, makes GetStockObject return null.
struct Stock {
    std::array<HGDIOBJ, kStockCount> objects{};
    std::array<HGDIOBJ, kSysColorCount> sysBrushes{};
    HGDIOBJ bitmap{};
    Stock() {
        objects[WHITE_BRUSH] = StockBrush(BS_SOLID, RGB(255, 255, 255));
        objects[LTGRAY_BRUSH] = StockBrush(BS_SOLID, RGB(192, 192, 192));
        objects[GRAY_BRUSH] = StockBrush(BS_SOLID, RGB(128, 128, 128));
        objects[DKGRAY_BRUSH] = StockBrush(BS_SOLID, RGB(64, 64, 64));
        objects[BLACK_BRUSH] = StockBrush(BS_SOLID, RGB(0, 0, 0));
        objects[NULL_BRUSH] = StockBrush(BS_NULL, 0);
        objects[WHITE_PEN] = StockPen(PS_SOLID, RGB(255, 255, 255));
        objects[BLACK_PEN] = StockPen(PS_SOLID, RGB(0, 0, 0));
        objects[NULL_PEN] = StockPen(PS_NULL, 0);
        objects[OEM_FIXED_FONT] = StockFont(12, FW_NORMAL, FIXED_PITCH | FF_MODERN, L"Terminal");
        objects[ANSI_FIXED_FONT] = StockFont(13, FW_NORMAL, FIXED_PITCH | FF_MODERN, L"Courier");
        objects[ANSI_VAR_FONT] = StockFont(13, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, L"MS Sans Serif");
        objects[SYSTEM_FONT] = StockFont(16, FW_BOLD, VARIABLE_PITCH | FF_SWISS, L"System");
        objects[DEVICE_DEFAULT_FONT] = StockFont(16, FW_BOLD, VARIABLE_PITCH | FF_SWISS, L"System");
        objects[DEFAULT_PALETTE] = StockPalette();
        objects[SYSTEM_FIXED_FONT] = StockFont(15, FW_NORMAL, FIXED_PITCH | FF_MODERN, L"Fixedsys");
        objects[DEFAULT_GUI_FONT] = StockFont(-11, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, L"MS Shell Dlg");
        // The colours given to DC_BRUSH and DC_PEN are not what gets painted: BrushPaint and
        // PenPaint recognise these two handles and take dcBrushColor or dcPenColor from the DC.
        objects[DC_BRUSH] = StockBrush(BS_SOLID, RGB(255, 255, 255));
        objects[DC_PEN] = StockPen(PS_SOLID, RGB(0, 0, 0));
        // Index 25 gets a brush as well, which keeps the array parallel to kSysColors, but
        // GetSysColorBrush does not hand it out.
        for (int i = 0; i < kSysColorCount; ++i)
            sysBrushes[i] = StockBrush(BS_SOLID, kSysColors[i]);
        bitmap = StockBitmap();
    }
};

// A function-local static is built by the first caller while other threads wait. Nothing that the
// Stock constructor runs may come back here, through GetStockObject or a Default function for
// example, because re-entering the initialisation is undefined.
Stock& TheStock() {
    static Stock stock;
    return stock;
}

} // namespace

// These defaults share their handles with GetStockObject, so comparing a DC's pen with
// GetStockObject(BLACK_PEN) works.
HPEN DefaultPen() {
    return reinterpret_cast<HPEN>(TheStock().objects[BLACK_PEN]);
}
HBRUSH DefaultBrush() {
    return reinterpret_cast<HBRUSH>(TheStock().objects[WHITE_BRUSH]);
}
HFONT DefaultFont() {
    return reinterpret_cast<HFONT>(TheStock().objects[SYSTEM_FONT]);
}
HPALETTE DefaultPalette() {
    return reinterpret_cast<HPALETTE>(TheStock().objects[DEFAULT_PALETTE]);
}
HBITMAP DefaultBitmap() {
    return reinterpret_cast<HBITMAP>(TheStock().bitmap);
}

} // namespace gdi

HGDIOBJ GetStockObject(int object) {
    if (object < 0 || object >= gdi::kStockCount)
        return nullptr;
    return gdi::TheStock().objects[size_t(object)];
}

// 0 is also a valid black, and index 25 returns it too, so a caller can't tell a bad index from a
// colour.
DWORD GetSysColor(int index) {
    if (index < 0 || index >= gdi::kSysColorCount)
        return 0;
    return gdi::kSysColors[size_t(index)];
}

// The brush is shared by all callers, and null marks an index without a colour.
HBRUSH GetSysColorBrush(int index) {
    if (index < 0 || index >= gdi::kSysColorCount || index == 25)
        return nullptr;
    return reinterpret_cast<HBRUSH>(gdi::TheStock().sysBrushes[size_t(index)]);
}
