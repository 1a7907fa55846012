// The open-file dialog's standard controls in dialog units of MS Sans Serif 8, and its entry icons.
#include "platform/comdlg/file/filedlg_run.h"

#include "platform/user/controls.h"

#include <cstdint>

namespace comdlg::file {
namespace {

// Supplies the fixed parts of the dialog: a template built from a control table, and a two-picture
// image list drawn from character maps. StandardTemplate hands every caller the same constant
// object, so a caller that wants another style changes a copy. CreateEntryIcons builds a new list
// on each call and keeps no reference to it.
constexpr DWORD kShow = WS_VISIBLE;
// Labels use kShow alone, so the Tab key passes over them.
constexpr DWORD kTab = WS_VISIBLE | WS_TABSTOP;

// Order matters: it sets the tab order, and a label's mnemonic moves the focus to the control
// after it, so each label stands just before its field. Right edges line up at 270 (7 + 263 for
// the list, 220 + 50 for the buttons), which leaves a margin of 7 in the width of 277.
const user::DialogItem kItems[] = {
    {stc4, L"Static", L"Look &in:", kShow | SS_LEFT, 0, 7, 8, 38, 9},
    {cmb2, L"ComboBox", nullptr, kTab | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_VSCROLL,
     0, 48, 6, 166, 150},
    {ctl1, L"Button", L"Up", kTab, 0, 220, 5, 50, 14},
    {lst1, L"SysListView32", nullptr,
     kTab | LVS_LIST | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOCOLUMNHEADER, WS_EX_CLIENTEDGE, 7, 24, 263,
     100},
    {stc3, L"Static", L"File &name:", kShow | SS_LEFT, 0, 7, 133, 52, 9},
    {edt1, L"Edit", L"", kTab | WS_BORDER | ES_AUTOHSCROLL, 0, 62, 131, 152, 13},
    {IDOK, L"Button", L"&Open", kTab | BS_DEFPUSHBUTTON, 0, 220, 130, 50, 14},
    {stc2, L"Static", L"Files of &type:", kShow | SS_LEFT, 0, 7, 150, 54, 9},
    {cmb1, L"ComboBox", nullptr, kTab | CBS_DROPDOWNLIST | WS_VSCROLL, 0, 62, 148, 152, 100},
    {IDCANCEL, L"Button", L"Cancel", kTab, 0, 220, 147, 50, 14},
    {chx1, L"Button", L"Open as &read-only", kTab | BS_AUTOCHECKBOX, 0, 62, 166, 100, 10},
};

// 16 x 16 pictures: '#' outline, 'o' fill, 'w' white, '.' transparent.
const char* const kFolder[16] = {
    "................", "................", "..#####.........", ".#ooooo#........",
    "#ooooooo#######.", "#ooooooooooooo#.", "#ooooooooooooo#.", "#ooooooooooooo#.",
    "#ooooooooooooo#.", "#ooooooooooooo#.", "#ooooooooooooo#.", "#ooooooooooooo#.",
    "#ooooooooooooo#.", "###############.", "................", "................",
};
const char* const kFile[16] = {
    "..#########.....", "..#wwwwwww##....", "..#wwwwwww#w#...", "..#wwwwwww#ww#..",
    "..#wwwwwww####..", "..#wwwwwwwwww#..", "..#wwwwwwwwww#..", "..#wwwwwwwwww#..",
    "..#wwwwwwwwww#..", "..#wwwwwwwwww#..", "..#wwwwwwwwww#..", "..#wwwwwwwwww#..",
    "..#wwwwwwwwww#..", "..#wwwwwwwwww#..", "..############..", "................",
};

// The mask colour must differ from every colour a picture draws, or those pixels would vanish too.
constexpr uint32_t kTransparent = 0xFF00FF;

uint32_t PixelOf(char c, uint32_t fill) {
    switch (c) {
    case '#':
        return 0x404040;
    case 'o':
        return fill;
    case 'w':
        return 0xFFFFFF;
    }
    return kTransparent;
}

} // namespace

// Built on the first call and shared from then on.
const user::DialogTemplate& StandardTemplate() {
    static const user::DialogTemplate t = [] {
        user::DialogTemplate d;
        d.caption = L"Open";
        d.style = DS_MODALFRAME | DS_SETFONT | DS_3DLOOK | WS_POPUP | WS_CAPTION | WS_SYSMENU;
        d.x = 30;
        d.y = 30;
        d.cx = 277;
        d.cy = 180;
        d.fontFace = L"MS Sans Serif";
        d.pointSize = 8;
        d.items = kItems;
        return d;
    }();
    return t;
}

HIMAGELIST CreateEntryIcons() {
    // Rows top-down in memory order; each pixel 0x00RRGGBB.
    uint32_t pixels[16 * 32];
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // Each row of the strip is 32 pixels: folder in columns 0 to 15, file in 16 to 31. Row
            // 2, column 2 of the two maps lands at 66 and 82.
            pixels[y * 32 + x] = PixelOf(kFolder[y][x], 0xF0D060);
            pixels[y * 32 + 16 + x] = PixelOf(kFile[y][x], 0xFFFFFF);
        }
    HIMAGELIST list = ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 2, 0);
    HBITMAP strip = CreateBitmap(32, 16, 1, 32, pixels);
    // The strip is cut by the list's width of 16, so the folder becomes image 0 and the file image
    // 1.
    if (list && strip)
        ImageList_AddMasked(list, strip, kTransparent);
    // The list holds its own copy of the pixels, so the strip can go.
    if (strip)
        DeleteObject(strip);
    return list;
}

} // namespace comdlg::file
