// CImageList and CListCtrl: the image list handle and the list view's messages.
#pragma once

#include "platform/afx/afxplatform.h"
#include "platform/afx/window/wnd.h"

// Declares an owning wrapper for an image list handle and a list view wrapper that stores no items
// of its own. Create or Attach gives a CImageList its handle, the drawing and editing calls use
// it, and DeleteImageList or the destructor ends it unless Detach has taken it away. A CListCtrl
// borrows such lists by handle through SetImageList.
class CImageList : public CObject {
    DECLARE_DYNCREATE(CImageList)
public:
    // Null while nothing is attached. Change it through Attach and Detach, which keep the handle
    // map in step.
    HIMAGELIST m_hImageList = nullptr;

    CImageList() = default;
    ~CImageList() override;

    operator HIMAGELIST() const { return m_hImageList; }
    HIMAGELIST GetSafeHandle() const { return m_hImageList; }
    // The result may be a temporary wrapper that DeleteTempMap removes, so don't store the
    // pointer.
    static CImageList* PASCAL FromHandle(HIMAGELIST hImageList);
    static CImageList* PASCAL FromHandlePermanent(HIMAGELIST hImageList);
    static void PASCAL DeleteTempMap();
    BOOL Attach(HIMAGELIST hImageList);
    HIMAGELIST Detach();

    BOOL Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow);
    BOOL DeleteImageList();
    int GetImageCount() const;
    int Add(CBitmap* pbmImage, CBitmap* pbmMask);
    int Add(CBitmap* pbmImage, COLORREF crMask);
    int Add(HICON hIcon);
    BOOL Remove(int nImage);
    int Replace(int nImage, HICON hIcon);
    BOOL Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle);
    COLORREF SetBkColor(COLORREF cr);
    HICON ExtractIcon(int nImage);
};

class CListCtrl : public CWnd {
    DECLARE_DYNAMIC(CListCtrl)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    int GetItemCount() const;
    int InsertItem(const LVITEMW* pItem);
    int InsertItem(int nItem, LPCWSTR lpszItem);
    int InsertItem(int nItem, LPCWSTR lpszItem, int nImage);
    // nMask decides which of the later arguments the control looks at.
    int InsertItem(UINT nMask, int nItem, LPCWSTR lpszItem, UINT nState, UINT nStateMask, int nImage,
                   LPARAM lParam);
    BOOL DeleteItem(int nItem);
    BOOL DeleteAllItems();
    BOOL GetItem(LVITEMW* pItem) const;
    BOOL SetItem(const LVITEMW* pItem);
    BOOL SetItem(int nItem, int nSubItem, UINT nMask, LPCWSTR lpszItem, int nImage, UINT nState,
                 UINT nStateMask, LPARAM lParam);
    CString GetItemText(int nItem, int nSubItem) const;
    // Returns the number of characters copied, without the terminator.
    int GetItemText(int nItem, int nSubItem, LPWSTR lpszText, int nLen) const;
    BOOL SetItemText(int nItem, int nSubItem, LPCWSTR lpszText);
    DWORD_PTR GetItemData(int nItem) const;
    BOOL SetItemData(int nItem, DWORD_PTR dwData);
    UINT GetItemState(int nItem, UINT nMask) const;
    BOOL SetItemState(int nItem, UINT nState, UINT nMask);
    BOOL SetItemState(int nItem, LVITEMW* pItem);
    UINT GetSelectedCount() const;
    int GetNextItem(int nItem, int nFlags) const;
    int GetTopIndex() const;
    int FindItem(LVFINDINFOW* pFindInfo, int nStart = -1) const;
    // Returns the list that was set before, as a wrapper from FromHandle.
    CImageList* SetImageList(CImageList* pImageList, int nImageListType);
    CImageList* GetImageList(int nImageList) const;
    BOOL EnsureVisible(int nItem, BOOL bPartialOK);
    BOOL GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const;
    // Takes client coordinates and returns -1 when no item is hit; pFlags may be null.
    int HitTest(CPoint pt, UINT* pFlags = nullptr) const;
    BOOL SetBkColor(COLORREF cr);
    BOOL SetTextColor(COLORREF cr);
    // Start of a selection walk: pass the position to GetNextSelectedItem until it becomes NULL,
    // and don't call that with a NULL position.
    POSITION GetFirstSelectedItemPosition() const;
    int GetNextSelectedItem(POSITION& pos) const;
};
