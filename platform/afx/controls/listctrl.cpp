// The image list and list view wrappers.
#include "platform/afx/controls/listctrl.h"

#include "platform/afx/window/handlemap.h"

// Ties image list handles to C++ objects and turns list view calls into LVM_ messages. A handle
// map links each HIMAGELIST to its wrapper: Attach enters a permanent, owning one, while
// FromHandle can supply a temporary one that must not destroy the handle. List view calls pack
// their arguments into an LVITEMW or similar structure and send it, so the control holds all item
// state. The two halves meet in SetImageList and GetImageList, which pass raw handles to the
// control and turn the returned ones back into CImageList pointers through the map.
IMPLEMENT_DYNCREATE(CImageList, CObject)
IMPLEMENT_DYNAMIC(CListCtrl, CWnd)

namespace {

CHandleMap<HIMAGELIST, CImageList>& ImageListMap() {
    // A local static is built on first use, so the map also works for callers that run during
    // static initialization.
    static CHandleMap<HIMAGELIST, CImageList> map(
        [](HIMAGELIST h) {
            // The handle is set directly and not through Attach, which would enter this temporary
            // wrapper as a permanent one.
            auto* list = new CImageList;
            list->m_hImageList = h;
            return list;
        },
        [](CImageList* list) { list->m_hImageList = nullptr; });
    // The static makes the registration happen once, together with the first use of the map.
    static bool registered = (AfxRegisterTempMapCleaner(&CImageList::DeleteTempMap), true);
    (void)registered;
    return map;
}

// Runs during static initialization and registers a factory, so that a list view window can be
// wrapped as a CListCtrl and not just a plain CWnd.
const bool g_listViewWrapper = [] {
    AfxRegisterWrapperClass(WC_LISTVIEW, [] { return static_cast<CWnd*>(new CListCtrl); });
    return true;
}();

} // namespace

// An attached wrapper owns its image list and destroys it here. Temporary wrappers have their
// handle cleared by the map's second callback first, which leaves DeleteImageList nothing to
// destroy.
CImageList::~CImageList() {
    DeleteImageList();
}
CImageList* CImageList::FromHandle(HIMAGELIST hImageList) {
    return ImageListMap().FromHandle(hImageList);
}
// Finds only wrappers entered by Attach and never creates one; null gives null.
CImageList* CImageList::FromHandlePermanent(HIMAGELIST hImageList) {
    return hImageList ? ImageListMap().LookupPermanent(hImageList) : nullptr;
}
void CImageList::DeleteTempMap() {
    ImageListMap().DeleteTemp();
}
BOOL CImageList::Attach(HIMAGELIST hImageList) {
    // Refuses a null handle, and also a second handle while one is held, since overwriting
    // m_hImageList would lose the first.
    if (!hImageList || m_hImageList)
        return FALSE;
    m_hImageList = hImageList;
    ImageListMap().SetPermanent(hImageList, this);
    return TRUE;
}
// Hands ownership to the caller: the wrapper forgets the handle and its destructor will no longer
// destroy it. Returns null if nothing was attached.
HIMAGELIST CImageList::Detach() {
    HIMAGELIST h = m_hImageList;
    if (h)
        ImageListMap().RemovePermanent(h);
    m_hImageList = nullptr;
    return h;
}
BOOL CImageList::Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow) {
    // A failed creation yields null, which Attach rejects, so the caller sees FALSE.
    return Attach(::ImageList_Create(cx, cy, nFlags, nInitial, nGrow));
}
BOOL CImageList::DeleteImageList() {
    // Detach runs before the destroy call, so the map never holds a dead handle that the system
    // could hand out again for another list.
    return m_hImageList ? ::ImageList_Destroy(Detach()) : FALSE;
}
int CImageList::GetImageCount() const {
    return ::ImageList_GetImageCount(m_hImageList);
}
int CImageList::Add(CBitmap* pbmImage, CBitmap* pbmMask) {
    // Both bitmaps may be null pointers here; they are passed on as null handles. The image list
    // copies the pixels, so the caller keeps its bitmaps.
    return ::ImageList_Add(m_hImageList, pbmImage ? static_cast<HBITMAP>(*pbmImage) : nullptr,
                           pbmMask ? static_cast<HBITMAP>(*pbmMask) : nullptr);
}
int CImageList::Add(CBitmap* pbmImage, COLORREF crMask) {
    return ::ImageList_AddMasked(m_hImageList, pbmImage ? static_cast<HBITMAP>(*pbmImage) : nullptr, crMask);
}
int CImageList::Add(HICON hIcon) {
    // Index -1 makes ImageList_ReplaceIcon append, and the return value is the new image's index,
    // or -1 on failure.
    return ::ImageList_ReplaceIcon(m_hImageList, -1, hIcon);
}
BOOL CImageList::Remove(int nImage) {
    return ::ImageList_Remove(m_hImageList, nImage);
}
int CImageList::Replace(int nImage, HICON hIcon) {
    return ::ImageList_ReplaceIcon(m_hImageList, nImage, hIcon);
}
BOOL CImageList::Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle) {
    return ::ImageList_Draw(m_hImageList, nImage, pDC->m_hDC, pt.x, pt.y, nStyle);
}
COLORREF CImageList::SetBkColor(COLORREF cr) {
    return ::ImageList_SetBkColor(m_hImageList, cr);
}
HICON CImageList::ExtractIcon(int nImage) {
    // The icon is a new one made from the image, so the caller must free it with DestroyIcon.
    return ::ImageList_GetIcon(m_hImageList, nImage, ILD_NORMAL);
}

BOOL CListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    (void)g_listViewWrapper;
    return CWnd::Create(WC_LISTVIEW, nullptr, dwStyle, rect, pParentWnd, nID);
}
int CListCtrl::GetItemCount() const {
    return static_cast<int>(SendMessage(LVM_GETITEMCOUNT));
}
int CListCtrl::InsertItem(const LVITEMW* pItem) {
    // The other InsertItem overloads end here. The result is the index actually used, which in a
    // sorted list can differ from the one asked for, or -1 on failure.
    return static_cast<int>(SendMessage(LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(pItem)));
}
int CListCtrl::InsertItem(int nItem, LPCWSTR lpszItem) {
    // The mask names only the text, so the control ignores the zeros passed for state, image and
    // lParam.
    return InsertItem(LVIF_TEXT, nItem, lpszItem, 0, 0, 0, 0);
}
int CListCtrl::InsertItem(int nItem, LPCWSTR lpszItem, int nImage) {
    return InsertItem(LVIF_TEXT | LVIF_IMAGE, nItem, lpszItem, 0, 0, nImage, 0);
}
int CListCtrl::InsertItem(UINT nMask, int nItem, LPCWSTR lpszItem, UINT nState, UINT nStateMask, int nImage,
                          LPARAM lParam) {
    // Zeroing leaves iSubItem at 0, which an insertion requires; further columns are filled
    // afterwards with SetItemText or SetItem.
    LVITEMW item{};
    item.mask = nMask;
    item.iItem = nItem;
    item.state = nState;
    item.stateMask = nStateMask;
    // LVITEMW has one non-const text pointer for both reading and writing; an insertion only reads
    // it.
    item.pszText = const_cast<LPWSTR>(lpszItem);
    item.iImage = nImage;
    item.lParam = lParam;
    return InsertItem(&item);
}
BOOL CListCtrl::DeleteItem(int nItem) {
    return static_cast<BOOL>(SendMessage(LVM_DELETEITEM, static_cast<WPARAM>(nItem)));
}
BOOL CListCtrl::DeleteAllItems() {
    return static_cast<BOOL>(SendMessage(LVM_DELETEALLITEMS));
}
BOOL CListCtrl::GetItem(LVITEMW* pItem) const {
    return static_cast<BOOL>(SendMessage(LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(pItem)));
}
BOOL CListCtrl::SetItem(const LVITEMW* pItem) {
    return static_cast<BOOL>(SendMessage(LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(pItem)));
}
BOOL CListCtrl::SetItem(int nItem, int nSubItem, UINT nMask, LPCWSTR lpszItem, int nImage, UINT nState,
                        UINT nStateMask, LPARAM lParam) {
    LVITEMW item{};
    item.mask = nMask;
    item.iItem = nItem;
    item.iSubItem = nSubItem;
    item.state = nState;
    item.stateMask = nStateMask;
    item.pszText = const_cast<LPWSTR>(lpszItem);
    item.iImage = nImage;
    item.lParam = lParam;
    return SetItem(&item);
}
// Grows the buffer until the text fits, so any length comes back whole.
CString CListCtrl::GetItemText(int nItem, int nSubItem) const {
    CString text;
    // A result of size - 1 may mean truncated text, so only a shorter one is accepted. For 300
    // characters the first pass returns 255, equal to 256 - 1, and the second, with 512, returns
    // 300 and ends the loop. Text of exactly 255 characters also takes a second pass.
    for (int size = 256;; size *= 2) {
        LVITEMW item{};
        item.iSubItem = nSubItem;
        item.cchTextMax = size;
        item.pszText = text.GetBuffer(size);
        int length = static_cast<int>(
            SendMessage(LVM_GETITEMTEXTW, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&item)));
        // The string must take its length back before it is returned or GetBuffer is called again;
        // a negative result counts as empty text.
        text.ReleaseBuffer(length >= 0 ? length : 0);
        if (length < size - 1)
            return text;
    }
}
// Makes a single attempt: text longer than nLen - 1 characters is cut, since nLen includes the
// terminator.
int CListCtrl::GetItemText(int nItem, int nSubItem, LPWSTR lpszText, int nLen) const {
    LVITEMW item{};
    item.iSubItem = nSubItem;
    item.cchTextMax = nLen;
    item.pszText = lpszText;
    return static_cast<int>(
        SendMessage(LVM_GETITEMTEXTW, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&item)));
}
BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCWSTR lpszText) {
    LVITEMW item{};
    item.iSubItem = nSubItem;
    item.pszText = const_cast<LPWSTR>(lpszText);
    return static_cast<BOOL>(
        SendMessage(LVM_SETITEMTEXTW, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&item)));
}
DWORD_PTR CListCtrl::GetItemData(int nItem) const {
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = nItem;
    // The structure was zeroed, so if the call fails the result is 0, the same as a stored 0.
    GetItem(&item);
    return static_cast<DWORD_PTR>(item.lParam);
}
BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR dwData) {
    // The mask limits the change to lParam, so the null text and zero image leave the item's own
    // values alone.
    return SetItem(nItem, 0, LVIF_PARAM, nullptr, 0, 0, 0, static_cast<LPARAM>(dwData));
}
UINT CListCtrl::GetItemState(int nItem, UINT nMask) const {
    return static_cast<UINT>(SendMessage(LVM_GETITEMSTATE, static_cast<WPARAM>(nItem), nMask));
}
BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask) {
    LVITEMW item{};
    item.state = nState;
    // Only bits set in the mask change. LVIS_SELECTED in the mask with a state of 0 deselects the
    // item, and an nItem of -1 applies the change to every item.
    item.stateMask = nMask;
    return SetItemState(nItem, &item);
}
BOOL CListCtrl::SetItemState(int nItem, LVITEMW* pItem) {
    return static_cast<BOOL>(
        SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(pItem)));
}
UINT CListCtrl::GetSelectedCount() const {
    return static_cast<UINT>(SendMessage(LVM_GETSELECTEDCOUNT));
}
int CListCtrl::GetNextItem(int nItem, int nFlags) const {
    // The search starts after nItem, so -1 includes the first item; -1 is also the result when
    // nothing matches.
    return static_cast<int>(SendMessage(LVM_GETNEXTITEM, static_cast<WPARAM>(nItem), MAKELPARAM(nFlags, 0)));
}
int CListCtrl::GetTopIndex() const {
    return static_cast<int>(SendMessage(LVM_GETTOPINDEX));
}
int CListCtrl::FindItem(LVFINDINFOW* pFindInfo, int nStart) const {
    return static_cast<int>(
        SendMessage(LVM_FINDITEMW, static_cast<WPARAM>(nStart), reinterpret_cast<LPARAM>(pFindInfo)));
}
CImageList* CListCtrl::SetImageList(CImageList* pImageList, int nImageListType) {
    // A null pImageList removes the current list. Without LVS_SHAREIMAGELISTS the control destroys
    // its lists along with itself, so a wrapper still attached at that point would destroy the
    // same handle again.
    auto previous = reinterpret_cast<HIMAGELIST>(
        SendMessage(LVM_SETIMAGELIST, static_cast<WPARAM>(nImageListType),
                    reinterpret_cast<LPARAM>(pImageList ? pImageList->m_hImageList : nullptr)));
    return CImageList::FromHandle(previous);
}
CImageList* CListCtrl::GetImageList(int nImageList) const {
    return CImageList::FromHandle(
        reinterpret_cast<HIMAGELIST>(SendMessage(LVM_GETIMAGELIST, static_cast<WPARAM>(nImageList))));
}
BOOL CListCtrl::EnsureVisible(int nItem, BOOL bPartialOK) {
    return static_cast<BOOL>(SendMessage(LVM_ENSUREVISIBLE, static_cast<WPARAM>(nItem), bPartialOK));
}
BOOL CListCtrl::GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const {
    // The message reads the wanted part of the item from left before overwriting it with the
    // result, so the code must be stored first.
    lpRect->left = static_cast<LONG>(nCode);
    return static_cast<BOOL>(
        SendMessage(LVM_GETITEMRECT, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(lpRect)));
}
int CListCtrl::HitTest(CPoint pt, UINT* pFlags) const {
    LVHITTESTINFO info{};
    info.pt = pt;
    int item = static_cast<int>(SendMessage(LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&info)));
    if (pFlags)
        *pFlags = info.flags;
    return item;
}
BOOL CListCtrl::SetBkColor(COLORREF cr) {
    return static_cast<BOOL>(SendMessage(LVM_SETBKCOLOR, 0, static_cast<LPARAM>(cr)));
}
BOOL CListCtrl::SetTextColor(COLORREF cr) {
    return static_cast<BOOL>(SendMessage(LVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(cr)));
}
// A position is the selected item's index plus one, so that NULL ends the walk.
POSITION CListCtrl::GetFirstSelectedItemPosition() const {
    int first = GetNextItem(-1, LVNI_SELECTED);
    // With nothing selected GetNextItem returns -1, and -1 + 1 gives NULL. Item 0 becomes 1 and so
    // stays distinct from the end.
    return reinterpret_cast<POSITION>(static_cast<INT_PTR>(first + 1));
}
int CListCtrl::GetNextSelectedItem(POSITION& pos) const {
    int item = static_cast<int>(reinterpret_cast<INT_PTR>(pos)) - 1;
    // The next item is looked up before this one is returned. With items 2 and 5 selected, pos
    // goes 3, 6, NULL while 2 and 5 come back. If the caller deletes item 2 in between, item 5
    // becomes 4 and pos no longer points at it, so collect the indices first.
    int next = GetNextItem(item, LVNI_SELECTED);
    pos = reinterpret_cast<POSITION>(static_cast<INT_PTR>(next + 1));
    return item;
}
