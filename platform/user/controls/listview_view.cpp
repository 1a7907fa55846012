// List-mode layout and painting. Items run top to bottom in columns as wide as the widest item; when
// the columns overflow the client area a horizontal scroll bar child appears along the bottom and
// the view scrolls by whole columns, or by pixels when one column is wider than the view, so that a
// long name can be read to its end. Only the columns in view are painted, so the cost of a paint
// does not grow with the number of items.
#include "platform/user/controls/listview.h"
#include "platform/user/controls/text.h"
#include "platform/user/icons.h"

#include <algorithm>

namespace user::controls {
namespace {

constexpr int kIconLeft = 2;
constexpr int kIconGap = 2;
constexpr int kLabelPad = 2;
constexpr int kColumnGap = 4;

// A width of 0 means no image list; the layout code tests cx for that to leave out the gap between
// icon and label.
SIZE IconSize(const ListViewState& s) {
    int cx = 16, cy = 16;
    if (!s.smallImages)
        return SIZE{0, 0};
    ImageList_GetIconSize(s.smallImages, &cx, &cy);
    return SIZE{cx, cy};
}

int LineHeightOf(HWND hwnd) {
    ControlDC dc(hwnd);
    return LineHeight(dc.dc());
}

// Only items without a cached width are measured, so after a removal this is mostly a pass over
// stored numbers. An empty list ends with widest at 0.
void RemeasureAll(HWND hwnd, ListViewState& s) {
    ControlDC dc(hwnd);
    s.widest = 0;
    for (int i = 0; i < s.model.Count(); ++i) {
        ListItem& item = s.model.At(i);
        if (item.textWidth < 0)
            item.textWidth = TextWidth(dc.dc(), item.text.c_str(), int(item.text.size()));
        s.widest = std::max(s.widest, item.textWidth);
    }
    s.widestDirty = false;
}

ListLayout Arrange(const ListViewState& s, RECT client, int itemHeight, int columnWidth, int barHeight) {
    ListLayout l;
    l.itemHeight = itemHeight;
    l.columnWidth = columnWidth;
    l.area = client;
    l.area.bottom -= barHeight;
    l.rows = std::max(1, RectHeight(l.area) / itemHeight);
    l.fullColumns = std::max(1, RectWidth(l.area) / columnWidth);
    l.columns = (s.model.Count() + l.rows - 1) / l.rows;
    const int width = RectWidth(l.area), content = l.columns * columnWidth;
    l.maxScroll =
        l.Wide() ? std::max(0, content - width) : std::max(0, l.columns - l.fullColumns) * columnWidth;
    return l;
}

} // namespace

int LabelWidth(HWND hwnd, ListViewState& s, int index) {
    ListItem& item = s.model.At(index);
    if (item.textWidth < 0) {
        ControlDC dc(hwnd);
        item.textWidth = TextWidth(dc.dc(), item.text.c_str(), int(item.text.size()));
    }
    return item.textWidth;
}

// Must run while the item is still in the model, since it reads the item's cached width. Removing
// a narrower item leaves the maximum valid and costs no new measure.
void NoteRemoved(ListViewState& s, int index) {
    if (s.model.At(index).textWidth >= s.widest)
        s.widestDirty = true;
}

void NoteAdded(HWND hwnd, ListViewState& s, int index) {
    // Dropping the cached width makes LabelWidth measure the present text. If a full measure is
    // already pending, widest is left alone, as RemeasureAll will take this width into account.
    s.model.At(index).textWidth = -1;
    int width = LabelWidth(hwnd, s, index);
    if (!s.widestDirty)
        s.widest = std::max(s.widest, width);
}

ListLayout LayoutOf(HWND hwnd, ListViewState& s) {
    if (s.widestDirty)
        RemeasureAll(hwnd, s);
    RECT client;
    GetClientRect(hwnd, &client);
    SIZE icon = IconSize(s);
    int itemHeight = std::max<int>(icon.cy, LineHeightOf(hwnd)) + 1;
    int columnWidth = kIconLeft + icon.cx + (icon.cx ? kIconGap : 0) + s.widest + 2 * kLabelPad + kColumnGap;
    ListLayout l = Arrange(s, client, itemHeight, columnWidth, 0);
    if (l.maxScroll > 0)
        l = Arrange(s, client, itemHeight, columnWidth, GetSystemMetrics(SM_CYHSCROLL));
    return l;
}

RECT ItemRect(HWND hwnd, ListViewState& s, int index, int part) {
    ListLayout l = LayoutOf(hwnd, s);
    int column = index / l.rows, row = index % l.rows;
    int x = l.area.left + column * l.columnWidth - s.scrollX, y = l.area.top + row * l.itemHeight;
    SIZE icon = IconSize(s);
    RECT iconRect{x + kIconLeft, y, x + kIconLeft + icon.cx, y + l.itemHeight};
    int labelLeft = iconRect.right + (icon.cx ? kIconGap : 0);
    RECT label{labelLeft, y, labelLeft + LabelWidth(hwnd, s, index) + 2 * kLabelPad, y + l.itemHeight};
    if (part == LVIR_ICON)
        return iconRect;
    if (part == LVIR_LABEL)
        return label;
    return RECT{icon.cx ? iconRect.left : label.left, y, label.right, y + l.itemHeight};
}

int HitTest(HWND hwnd, ListViewState& s, POINT p, UINT* flags) {
    ListLayout l = LayoutOf(hwnd, s);
    *flags = LVHT_NOWHERE;
    if (!PtInRect(&l.area, p))
        return -1;
    int column = (p.x - l.area.left + s.scrollX) / l.columnWidth;
    int row = (p.y - l.area.top) / l.itemHeight;
    int index = column * l.rows + row;
    if (row >= l.rows || !s.model.Valid(index))
        return -1;
    RECT icon = ItemRect(hwnd, s, index, LVIR_ICON), label = ItemRect(hwnd, s, index, LVIR_LABEL);
    if (PtInRect(&label, p))
        *flags = LVHT_ONITEMLABEL;
    else if (PtInRect(&icon, p) && icon.right > icon.left)
        *flags = LVHT_ONITEMICON;
    return *flags == LVHT_NOWHERE ? -1 : index;
}

int FirstFullColumn(const ListViewState& s, const ListLayout& l) {
    return l.Wide() ? s.scrollX / l.columnWidth : (s.scrollX + l.columnWidth - 1) / l.columnWidth;
}

void UpdateScrollBar(HWND hwnd, ListViewState& s) {
    ListLayout l = LayoutOf(hwnd, s);
    bool needed = l.maxScroll > 0;
    s.scrollX = std::clamp(s.scrollX, 0, l.maxScroll);
    if (!needed) {
        if (s.hbar && s.barShown)
            ShowWindow(s.hbar, SW_HIDE);
        s.barShown = false;
        return;
    }
    if (!s.hbar)
        s.hbar = CreateWindowExW(0, WC_SCROLLBAR, L"", WS_CHILD | SBS_HORZ, 0, 0, 0, 0, hwnd, nullptr,
                                 nullptr, nullptr);
    // In columns, as the classic bar counts them; in pixels (the page the view's width) while a column
    // is wider than the view.
    const int width = RectWidth(l.area);
    SCROLLINFO info =
        l.Wide()
            ? SCROLLINFO{sizeof info, SIF_ALL, 0, l.maxScroll + width - 1, UINT(width), s.scrollX, 0}
            : SCROLLINFO{
                  sizeof info, SIF_ALL, 0, l.columns - 1, UINT(l.fullColumns), s.scrollX / l.columnWidth, 0};
    if (info.nMax != s.barInfo.nMax || info.nPage != s.barInfo.nPage || info.nPos != s.barInfo.nPos) {
        SetScrollInfo(s.hbar, SB_CTL, &info, TRUE);
        s.barInfo = info;
    }
    RECT client, bar;
    GetClientRect(hwnd, &client);
    GetWindowRect(s.hbar, &bar);
    int height = GetSystemMetrics(SM_CYHSCROLL);
    if (RectWidth(bar) != client.right || !s.barShown)
        MoveWindow(s.hbar, 0, client.bottom - height, client.right, height, TRUE);
    if (!s.barShown)
        ShowWindow(s.hbar, SW_SHOWNA);
    s.barShown = true;
}

void ScrollTo(HWND hwnd, ListViewState& s, int x) {
    ListLayout l = LayoutOf(hwnd, s);
    x = std::clamp(x, 0, l.maxScroll);
    if (x == s.scrollX)
        return;
    s.scrollX = x;
    InvalidateRect(hwnd, &l.area, TRUE);
    UpdateScrollBar(hwnd, s);
}

void ScrollToColumn(HWND hwnd, ListViewState& s, int column) {
    ListLayout l = LayoutOf(hwnd, s);
    ScrollTo(hwnd, s, std::max(0, column) * l.columnWidth);
}

bool EnsureVisible(HWND hwnd, ListViewState& s, int index, bool partialOk) {
    if (!s.model.Valid(index))
        return false;
    ListLayout l = LayoutOf(hwnd, s);
    int column = index / l.rows;
    int left = column * l.columnWidth, right = left + l.columnWidth;
    int viewRight = s.scrollX + RectWidth(l.area);
    if (left < s.scrollX)
        ScrollTo(hwnd, s, left);
    else if (right > viewRight && !(partialOk && left < viewRight))
        ScrollTo(hwnd, s, l.Wide() ? left : (column - l.fullColumns + 1) * l.columnWidth);
    return true;
}

void InvalidateItem(HWND hwnd, ListViewState& s, int index) {
    RECT r = ItemRect(hwnd, s, index, LVIR_BOUNDS);
    InvalidateRect(hwnd, &r, TRUE);
}

namespace {

// The system color is looked up at each paint, so CLR_DEFAULT follows a change of the system
// colors.
COLORREF Resolve(COLORREF color, int fallback) {
    return color == CLR_DEFAULT ? GetSysColor(fallback) : color;
}

void PaintItem(HWND hwnd, HDC dc, ListViewState& s, int index) {
    const ListItem& item = s.model.At(index);
    RECT icon = ItemRect(hwnd, s, index, LVIR_ICON), label = ItemRect(hwnd, s, index, LVIR_LABEL);
    bool selected = (item.state & LVIS_SELECTED) != 0;
    bool showSel = selected && (s.focused || (StyleOf(hwnd) & LVS_SHOWSELALWAYS));
    if (s.smallImages) {
        SIZE size = IconSize(s);
        ImageList_Draw(s.smallImages, item.image, dc, icon.left, icon.top + (RectHeight(icon) - size.cy) / 2,
                       showSel && s.focused ? ILD_SELECTED : ILD_NORMAL);
    }
    COLORREF ink = Resolve(s.textColor, COLOR_WINDOWTEXT);
    if (showSel) {
        FillRect(dc, &label, GetSysColorBrush(s.focused ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
        ink = GetSysColor(s.focused ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT);
    }
    SetTextColor(dc, ink);
    RECT text = label;
    InflateRect(&text, -kLabelPad, 0);
    DrawWideText(dc, item.text, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_LEFT);
    // Without a focused item the focus shows on the first, where the keyboard starts.
    if (s.focused && index == (s.model.Valid(s.focus) ? s.focus : 0))
        DrawFocusRect(dc, &label);
}

} // namespace

void PaintListView(HWND hwnd, HDC dc, ListViewState& s) {
    ListLayout l = LayoutOf(hwnd, s);
    IntersectClipRect(dc, l.area.left, l.area.top, l.area.right, l.area.bottom);
    COLORREF old = SetDCBrushColor(dc, Resolve(s.background, COLOR_WINDOW));
    FillRect(dc, &l.area, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    SetDCBrushColor(dc, old);
    SelectObject(dc, ControlFont(hwnd));
    SetBkMode(dc, TRANSPARENT);
    int firstColumn = s.scrollX / l.columnWidth, lastColumn = (s.scrollX + RectWidth(l.area)) / l.columnWidth;
    int first = firstColumn * l.rows;
    int end = std::min(s.model.Count(), (lastColumn + 1) * l.rows);
    for (int i = first; i < end; ++i)
        PaintItem(hwnd, dc, s, i);
}

} // namespace user::controls
