/*
 * Fills the "Look in" combo with the folders of the current path and paints its rows. FillLookIn
 * stores each row's depth as item data, and DrawLookInItem turns that number into an indent. Rows
 * stand in FolderChain's order, which OnLookIn relies on to turn a picked row back into a folder,
 * so the combo must not sort them.
 */
#include "platform/comdlg/file/filedlg_run.h"

#include "platform/user/controls.h"

namespace comdlg::file {
namespace {

constexpr int kIndentPerLevel = 10;
constexpr int kIconGap = 3;

} // namespace

void FillLookIn(FileDialogRun& run) {
    HWND combo = GetDlgItem(run.dialog, cmb2);
    SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    std::vector<std::wstring> chain = FolderChain(run.folder);
    for (size_t depth = 0; depth < chain.size(); ++depth) {
        const std::wstring shown =
            depth == 0 ? chain[0] : chain[depth].substr(chain[depth].find_last_of(L'/') + 1);
        LRESULT at = SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(shown.c_str()));
        SendMessageW(combo, CB_SETITEMDATA, WPARAM(at), LPARAM(depth));
    }
    // The chain's last element is the current folder, so the closed box shows it.
    SendMessageW(combo, CB_SETCURSEL, chain.size() - 1, 0);
}

void DrawLookInItem(const FileDialogRun& run, const DRAWITEMSTRUCT& item) {
    HDC dc = item.hDC;
    const int saved = SaveDC(dc);
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    FillRect(dc, &item.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    // An item number of -1 means there is no row to draw, so just the background and focus are
    // painted.
    if (int(item.itemID) >= 0) {
        // Depth 2 starts 22 pixels from the left edge (2 + 2 * 10) in the open list, but 2 in the
        // closed box.
        const int indent = (item.itemState & ODS_COMBOBOXEDIT) ? 0 : int(item.itemData) * kIndentPerLevel;
        int x = item.rcItem.left + 2 + indent;
        int cx = 0, cy = 0;
        if (run.icons && ImageList_GetIconSize(run.icons, &cx, &cy)) {
            ImageList_Draw(run.icons, 0, dc, x,
                           item.rcItem.top + (item.rcItem.bottom - item.rcItem.top - cy) / 2, ILD_NORMAL);
            x += cx + kIconGap;
        }
        wchar_t text[MAX_PATH] = {};
        SendMessageW(item.hwndItem, CB_GETLBTEXT, item.itemID, reinterpret_cast<LPARAM>(text));
        RECT label{x, item.rcItem.top, item.rcItem.right, item.rcItem.bottom};
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(item.hwndItem, WM_GETFONT, 0, 0)));
        SetBkMode(dc, TRANSPARENT);
        const bool disabled = (item.itemState & ODS_DISABLED) != 0;
        SetTextColor(dc, GetSysColor(disabled   ? COLOR_GRAYTEXT
                                     : selected ? COLOR_HIGHLIGHTTEXT
                                                : COLOR_WINDOWTEXT));
        DrawTextW(dc, text, -1, &label, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
    if (item.itemState & ODS_FOCUS)
        DrawFocusRect(dc, &item.rcItem);
    RestoreDC(dc, saved);
}

} // namespace comdlg::file
