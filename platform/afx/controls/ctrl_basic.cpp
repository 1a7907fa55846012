// The standard control wrappers: messages, and reflection of owner drawing to CButton::DrawItem.
#include "platform/afx/controls/ctrl_basic.h"

// Wraps the standard window controls in classes whose methods mostly send one message to the
// control and cast its answer, so the state lives in the control and not in the wrapper. Scroll
// bars go through the scroll functions instead. At startup a table of factories is registered
// under the same window class names that the Create methods pass, so that a bare handle can be
// given a wrapper of the fitting class. Owner drawing runs the other way: a notification reaches
// CButton::OnChildNotify, which calls the virtual DrawItem.
IMPLEMENT_DYNAMIC(CStatic, CWnd)
IMPLEMENT_DYNAMIC(CButton, CWnd)
IMPLEMENT_DYNAMIC(CEdit, CWnd)
IMPLEMENT_DYNAMIC(CScrollBar, CWnd)
IMPLEMENT_DYNAMIC(CListBox, CWnd)
IMPLEMENT_DYNAMIC(CComboBox, CWnd)

namespace {

// FromHandle of a standard control gives a wrapper of its class.
template <class T> CWnd* Make() {
    return new T;
}

// The initializer runs once, during static initialization of this file, for its side effect; the
// bool only gives it something to initialize. A new control class needs its line here, or its
// handles will not get a wrapper of that class.
const bool g_wrappersRegistered = [] {
    AfxRegisterWrapperClass(L"Static", &Make<CStatic>);
    AfxRegisterWrapperClass(L"Button", &Make<CButton>);
    AfxRegisterWrapperClass(L"Edit", &Make<CEdit>);
    AfxRegisterWrapperClass(L"ScrollBar", &Make<CScrollBar>);
    AfxRegisterWrapperClass(L"ListBox", &Make<CListBox>);
    AfxRegisterWrapperClass(L"ComboBox", &Make<CComboBox>);
    return true;
}();

// Counts and indexes fit an int, and the negative error codes keep their sign: LB_ERR and CB_ERR
// stay -1.
int ToInt(LRESULT r) {
    return static_cast<int>(r);
}

} // namespace

// Turns the handle carried in a message's lParam into a scroll bar. The kind is checked before the
// downcast, so a window wrapped as some other class gives null and callers must test the result.
CScrollBar* AfxScrollBarOf(LPARAM lParam) {
    (void)g_wrappersRegistered;
    CWnd* wnd = CWnd::FromHandle(reinterpret_cast<HWND>(lParam));
    return wnd && wnd->IsKindOf(RUNTIME_CLASS(CScrollBar)) ? static_cast<CScrollBar*>(wnd) : nullptr;
}

BOOL CStatic::Create(LPCWSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(L"Static", lpszText, dwStyle, rect, pParentWnd, nID);
}
HICON CStatic::SetIcon(HICON hIcon) {
    return reinterpret_cast<HICON>(SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(hIcon)));
}
HICON CStatic::GetIcon() const {
    return reinterpret_cast<HICON>(SendMessage(STM_GETICON));
}
// The control returns the handle it showed before and does not delete it, so a bitmap the caller
// made remains the caller's to release.
HBITMAP CStatic::SetBitmap(HBITMAP hBitmap) {
    return reinterpret_cast<HBITMAP>(
        SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(hBitmap)));
}
HBITMAP CStatic::GetBitmap() const {
    return reinterpret_cast<HBITMAP>(SendMessage(STM_GETIMAGE, IMAGE_BITMAP));
}

BOOL CButton::Create(LPCWSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(L"Button", lpszCaption, dwStyle, rect, pParentWnd, nID);
}
int CButton::GetCheck() const {
    return ToInt(SendMessage(BM_GETCHECK));
}
void CButton::SetCheck(int nCheck) {
    SendMessage(BM_SETCHECK, static_cast<WPARAM>(nCheck));
}
UINT CButton::GetState() const {
    return static_cast<UINT>(SendMessage(BM_GETSTATE));
}
void CButton::SetState(BOOL bHighlight) {
    SendMessage(BM_SETSTATE, static_cast<WPARAM>(bHighlight));
}
// The low 16 bits hold the button's own styles and the high ones the general window styles:
// 0x50010003 (child, visible, tab stop, automatic check box) gives 3.
UINT CButton::GetButtonStyle() const {
    return GetStyle() & 0xFFFF;
}
void CButton::SetButtonStyle(UINT nStyle, BOOL bRedraw) {
    SendMessage(BM_SETSTYLE, nStyle, bRedraw);
}
HICON CButton::SetIcon(HICON hIcon) {
    return reinterpret_cast<HICON>(SendMessage(BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(hIcon)));
}
HBITMAP CButton::SetBitmap(HBITMAP hBitmap) {
    return reinterpret_cast<HBITMAP>(
        SendMessage(BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(hBitmap)));
}
// Owner-drawn classes override this. For a button that does not, nothing is painted, yet
// OnChildNotify still reports the message as handled.
void CButton::DrawItem(LPDRAWITEMSTRUCT) {}

// The platform sends WM_DRAWITEM to the parent, so the button sees it only when it is passed back
// here. Other messages go on to the base class.
BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (message != WM_DRAWITEM)
        return CWnd::OnChildNotify(message, wParam, lParam, pResult);
    DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    // pResult may be null when the sender wants no result; the TRUE returned below is what marks
    // the message as handled.
    if (pResult)
        *pResult = TRUE;
    return TRUE;
}

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(L"Edit", nullptr, dwStyle, rect, pParentWnd, nID);
}
void CEdit::LimitText(int nChars) {
    SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(nChars));
}
UINT CEdit::GetLimitText() const {
    return static_cast<UINT>(SendMessage(EM_GETLIMITTEXT));
}
// Start is in the low word and end in the high word, so this form only suits positions up to
// 65535; the overload below receives them at full width.
DWORD CEdit::GetSel() const {
    return static_cast<DWORD>(SendMessage(EM_GETSEL));
}
void CEdit::GetSel(int& nStartChar, int& nEndChar) const {
    DWORD start = 0, end = 0;
    SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    nStartChar = static_cast<int>(start);
    nEndChar = static_cast<int>(end);
}
// The words are sign-extended so that -1 keeps its meaning: 0xFFFF0000 becomes start 0, end -1,
// which selects all the text. Zero extension would give 65535, an ordinary position.
void CEdit::SetSel(DWORD dwSelection, BOOL bNoScroll) {
    SetSel(static_cast<int>(static_cast<short>(LOWORD(dwSelection))),
           static_cast<int>(static_cast<short>(HIWORD(dwSelection))), bNoScroll);
}
void CEdit::SetSel(int nStartChar, int nEndChar, BOOL bNoScroll) {
    SendMessage(EM_SETSEL, static_cast<WPARAM>(nStartChar), nEndChar);
    // EM_SETSEL does not bring the caret into view by itself, hence the second message.
    if (!bNoScroll)
        SendMessage(EM_SCROLLCARET);
}
void CEdit::ReplaceSel(LPCWSTR lpszNewText, BOOL bCanUndo) {
    SendMessage(EM_REPLACESEL, static_cast<WPARAM>(bCanUndo), reinterpret_cast<LPARAM>(lpszNewText));
}
BOOL CEdit::SetReadOnly(BOOL bReadOnly) {
    return static_cast<BOOL>(SendMessage(EM_SETREADONLY, static_cast<WPARAM>(bReadOnly)));
}
BOOL CEdit::GetModify() const {
    return static_cast<BOOL>(SendMessage(EM_GETMODIFY));
}
void CEdit::SetModify(BOOL bModified) {
    SendMessage(EM_SETMODIFY, static_cast<WPARAM>(bModified));
}
BOOL CEdit::CanUndo() const {
    return static_cast<BOOL>(SendMessage(EM_CANUNDO));
}
BOOL CEdit::Undo() {
    return static_cast<BOOL>(SendMessage(EM_UNDO));
}

BOOL CScrollBar::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(L"ScrollBar", nullptr, dwStyle, rect, pParentWnd, nID);
}
// SB_CTL makes the handle mean the scroll bar control itself, not a window's built-in bar. The
// leading :: is needed because the member of the same name hides the platform function.
int CScrollBar::GetScrollPos() const {
    return ::GetScrollPos(m_hWnd, SB_CTL);
}
int CScrollBar::SetScrollPos(int nPos, BOOL bRedraw) {
    return ::SetScrollPos(m_hWnd, SB_CTL, nPos, bRedraw);
}
void CScrollBar::GetScrollRange(LPINT lpMinPos, LPINT lpMaxPos) const {
    *lpMinPos = *lpMaxPos = 0;
    ::GetScrollRange(m_hWnd, SB_CTL, lpMinPos, lpMaxPos);
}
void CScrollBar::SetScrollRange(int nMinPos, int nMaxPos, BOOL bRedraw) {
    ::SetScrollRange(m_hWnd, SB_CTL, nMinPos, nMaxPos, bRedraw);
}
BOOL CScrollBar::SetScrollInfo(LPSCROLLINFO lpScrollInfo, BOOL bRedraw) {
    // The size is filled in for the caller, whose structure is therefore written to; fMask is the
    // caller's to set and says which fields count.
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    return ::SetScrollInfo(m_hWnd, SB_CTL, static_cast<LPCSCROLLINFO>(lpScrollInfo), bRedraw) != 0;
}
BOOL CScrollBar::GetScrollInfo(LPSCROLLINFO lpScrollInfo, UINT nMask) {
    // Both the size and the mask are overwritten, so nMask alone decides which fields are read
    // back.
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    lpScrollInfo->fMask = nMask;
    return ::GetScrollInfo(m_hWnd, SB_CTL, lpScrollInfo);
}
// The largest position the thumb can reach: the range less the page.
int CScrollBar::GetScrollLimit() {
    SCROLLINFO info{};
    if (!GetScrollInfo(&info, SIF_RANGE | SIF_PAGE))
        return 0;
    // The range includes both ends, so a page of n covers n - 1 steps beyond the thumb position.
    // With maximum 100 and page 11 the limit is 100 - 10 = 90; with page 0 it is the maximum
    // itself.
    int page = info.nPage > 0 ? static_cast<int>(info.nPage) - 1 : 0;
    return info.nMax - page;
}

BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(L"ListBox", nullptr, dwStyle, rect, pParentWnd, nID);
}
int CListBox::GetCount() const {
    return ToInt(SendMessage(LB_GETCOUNT));
}
int CListBox::GetCurSel() const {
    return ToInt(SendMessage(LB_GETCURSEL));
}
int CListBox::SetCurSel(int nSelect) {
    return ToInt(SendMessage(LB_SETCURSEL, static_cast<WPARAM>(nSelect)));
}
// The buffer must hold GetTextLen(nIndex) characters and the terminator; the control is not told
// its size. The CString overload takes care of this.
int CListBox::GetText(int nIndex, LPWSTR lpszBuffer) const {
    return ToInt(SendMessage(LB_GETTEXT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpszBuffer)));
}
void CListBox::GetText(int nIndex, CString& rString) const {
    int length = GetTextLen(nIndex);
    // A bad index gives a negative length, which must not reach GetBuffer; the caller gets an
    // empty string instead of an error.
    if (length < 0) {
        rString.Empty();
        return;
    }
    GetText(nIndex, rString.GetBuffer(length));
    // The control wrote straight into the buffer, so the string has to find its length again from
    // the terminator.
    rString.ReleaseBuffer();
}
int CListBox::GetTextLen(int nIndex) const {
    return ToInt(SendMessage(LB_GETTEXTLEN, static_cast<WPARAM>(nIndex)));
}
int CListBox::AddString(LPCWSTR lpszItem) {
    return ToInt(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lpszItem)));
}
// Unlike AddString, this puts the item at nIndex even in a sorted list; -1 appends it.
int CListBox::InsertString(int nIndex, LPCWSTR lpszItem) {
    return ToInt(
        SendMessage(LB_INSERTSTRING, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpszItem)));
}
int CListBox::DeleteString(UINT nIndex) {
    return ToInt(SendMessage(LB_DELETESTRING, nIndex));
}
void CListBox::ResetContent() {
    SendMessage(LB_RESETCONTENT);
}
// Matches items that begin with the text, where FindStringExact wants the whole item. The search
// starts after the given index and wraps around, so -1 covers the list from the top.
int CListBox::FindString(int nStartAfter, LPCWSTR lpszItem) const {
    return ToInt(
        SendMessage(LB_FINDSTRING, static_cast<WPARAM>(nStartAfter), reinterpret_cast<LPARAM>(lpszItem)));
}
int CListBox::FindStringExact(int nIndexStart, LPCWSTR lpszFind) const {
    return ToInt(SendMessage(LB_FINDSTRINGEXACT, static_cast<WPARAM>(nIndexStart),
                             reinterpret_cast<LPARAM>(lpszFind)));
}
// The value keeps its full pointer width, so it bypasses ToInt. An error comes back as LB_ERR,
// which looks the same as a stored -1.
DWORD_PTR CListBox::GetItemData(int nIndex) const {
    return static_cast<DWORD_PTR>(SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(nIndex)));
}
int CListBox::SetItemData(int nIndex, DWORD_PTR dwItemData) {
    return ToInt(SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(nIndex), static_cast<LPARAM>(dwItemData)));
}
int CListBox::GetTopIndex() const {
    return ToInt(SendMessage(LB_GETTOPINDEX));
}
int CListBox::SetTopIndex(int nIndex) {
    return ToInt(SendMessage(LB_SETTOPINDEX, static_cast<WPARAM>(nIndex)));
}

BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(L"ComboBox", nullptr, dwStyle, rect, pParentWnd, nID);
}
int CComboBox::GetCount() const {
    return ToInt(SendMessage(CB_GETCOUNT));
}
int CComboBox::GetCurSel() const {
    return ToInt(SendMessage(CB_GETCURSEL));
}
// -1 clears the selection, and the control then answers CB_ERR although nothing failed.
int CComboBox::SetCurSel(int nSelect) {
    return ToInt(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(nSelect)));
}
int CComboBox::GetLBText(int nIndex, LPWSTR lpszText) const {
    return ToInt(SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpszText)));
}
void CComboBox::GetLBText(int nIndex, CString& rString) const {
    int length = GetLBTextLen(nIndex);
    // As in the list box, a negative length means no such item and yields an empty string.
    if (length < 0) {
        rString.Empty();
        return;
    }
    GetLBText(nIndex, rString.GetBuffer(length));
    rString.ReleaseBuffer();
}
int CComboBox::GetLBTextLen(int nIndex) const {
    return ToInt(SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(nIndex)));
}
int CComboBox::AddString(LPCWSTR lpszString) {
    return ToInt(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lpszString)));
}
int CComboBox::InsertString(int nIndex, LPCWSTR lpszString) {
    return ToInt(
        SendMessage(CB_INSERTSTRING, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpszString)));
}
int CComboBox::DeleteString(UINT nIndex) {
    return ToInt(SendMessage(CB_DELETESTRING, nIndex));
}
void CComboBox::ResetContent() {
    SendMessage(CB_RESETCONTENT);
}
int CComboBox::FindStringExact(int nIndexStart, LPCWSTR lpszFind) const {
    return ToInt(SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(nIndexStart),
                             reinterpret_cast<LPARAM>(lpszFind)));
}
// As with the list box, a stored -1 cannot be told from CB_ERR.
DWORD_PTR CComboBox::GetItemData(int nIndex) const {
    return static_cast<DWORD_PTR>(SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(nIndex)));
}
int CComboBox::SetItemData(int nIndex, DWORD_PTR dwItemData) {
    return ToInt(SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(nIndex), static_cast<LPARAM>(dwItemData)));
}
void CComboBox::ShowDropDown(BOOL bShowIt) {
    SendMessage(CB_SHOWDROPDOWN, static_cast<WPARAM>(bShowIt));
}
BOOL CComboBox::GetDroppedState() const {
    return static_cast<BOOL>(SendMessage(CB_GETDROPPEDSTATE));
}
// This limits what the user can type into the edit part, not the length of the items in the list.
BOOL CComboBox::LimitText(int nMaxChars) {
    return static_cast<BOOL>(SendMessage(CB_LIMITTEXT, static_cast<WPARAM>(nMaxChars)));
}
