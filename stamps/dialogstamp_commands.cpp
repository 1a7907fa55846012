// The stamps dialog's commands: add an image or a text stamp, modify and delete the selected stamp, and the
// list's label edit and double-click. Each change marks the list modified, so that Cancel reads the
// stamp file back; nothing is written here.
#include "annotation/dialogbmpstamp.h"
#include "annotation/dialogtextstamp.h"
#include "annotation/uaopreviewwnd.h"
#include "frame/dialog_texts.h"
#include "frame/module.h"
#include "frame/resource_switch.h"
#include "stamps/dialogstamp.h"

namespace {

constexpr const wchar_t* kNameExistText = L"The name of new stamp is exist, please input another one.";

} // namespace

// A new stamp's name, trimmed, matched against every item's whole text without regard to case.
BOOL CDialogStamp::IsNameTaken(const CString& strName) const {
    CString strTrimmed = strName;
    strTrimmed.Trim();
    LVFINDINFOW find{};
    find.flags = LVFI_STRING;
    find.psz = strTrimmed;
    if (List()->FindItem(&find, -1) < 0)
        return FALSE;
    ShowMessageByKey(kTextSection, L"IDS_ERR_NAMEEXIST", kNameExistText);
    return TRUE;
}

// The image stamp editor's file dialog needs this module's templates, so the module's resources are
// current for the whole command and the host's come back on every way out.
void CDialogStamp::OnNewbitmap() {
    CResourceHandleSwitch resources(::GetModuleHandleW(kModuleFileName));
    CDialogBmpStamp dialog(this);
    if (dialog.DoModal() == IDOK) {
        m_bmpPreview = dialog.m_uao;
        if (IsNameTaken(dialog.m_uao.m_strName))
            return;
        if (!InsertNewStamp(dialog.m_uao.m_strName, STAMP_TYPE_BMPMASK,
                            new CUAOBmpStampWithMask(dialog.m_uao)))
            return;
    }
    List()->SetFocus();
}

void CDialogStamp::OnNewtext() {
    CDialogTextStamp dialog(nullptr);
    if (dialog.DoModal() == IDOK) {
        if (IsNameTaken(dialog.m_strName))
            return;
        if (!InsertNewStamp(dialog.m_strName, STAMP_TYPE_TEXT, new CUAOTextStamp(dialog.m_uao)))
            return;
    }
    List()->SetFocus();
}

// A stamp an editor made goes into the sorted list selected and previewed, and the library is changed.
// The item owns pStamp; when no item can be made, pStamp is deleted.
BOOL CDialogStamp::InsertNewStamp(const CString& strName, DWORD dwType, CUAO* pStamp) {
    CListCtrl* list = List();
    const int nItem = list->InsertItem(LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM, list->GetItemCount(), strName, 0,
                                       0, int(dwType), reinterpret_cast<LPARAM>(pStamp));
    if (nItem < 0) {
        delete pStamp;
        return FALSE;
    }
    list->SetItemState(nItem, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    list->EnsureVisible(nItem, FALSE);
    ShowInPreview(pStamp);
    m_bModified = TRUE;
    return TRUE;
}

void CDialogStamp::OnModify() {
    int nItem = GetSelected();
    if (nItem < 0)
        return;
    CString strName = ItemName(nItem);
    CUAO* pStamp = ItemObject(nItem);
    if (!pStamp)
        return;
    CResourceHandleSwitch resources(::GetModuleHandleW(kModuleFileName));
    if (pStamp->m_nType == UAO_KIND_TEXTSTAMP && pStamp->IsKindOf(RUNTIME_CLASS(CUAOTextStamp))) {
        m_textPreview = *static_cast<CUAOTextStamp*>(pStamp);
        CDialogTextStamp dialog(&m_textPreview, strName, kTextStampModeModifyText, this);
        if (dialog.DoModal() != IDOK) {
            List()->SetFocus();
            return;
        }
        m_textPreview = dialog.m_uao;
        auto* pEdited = new CUAOTextStamp(dialog.m_uao);
        m_textPreview = *pEdited;
        m_pCurUAO = &m_textPreview;
        List()->SetItem(nItem, 0, LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM, dialog.m_strName, STAMP_TYPE_TEXT, 0,
                        0, reinterpret_cast<LPARAM>(pEdited));
        delete pStamp;
    } else if (pStamp->m_nType == UAO_KIND_BMPSTAMPMASK &&
               pStamp->IsKindOf(RUNTIME_CLASS(CUAOBmpStampWithMask))) {
        m_bmpPreview = *static_cast<CUAOBmpStampWithMask*>(pStamp);
        const BOOL bHasFile = !m_bmpPreview.m_strFile.IsEmpty();
        CDialogBmpStamp dialog(&m_bmpPreview, strName, kBmpStampModeModifyBmp, this);
        if (dialog.DoModal() != IDOK || !bHasFile) {
            List()->SetFocus();
            return;
        }
        m_bmpPreview = dialog.m_uao;
        auto* pEdited = new CUAOBmpStampWithMask(dialog.m_uao);
        m_bmpPreview = *pEdited;
        m_pCurUAO = &m_bmpPreview;
        List()->SetItem(nItem, 0, LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM, dialog.m_uao.m_strName,
                        STAMP_TYPE_BMPMASK, 0, 0, reinterpret_cast<LPARAM>(pEdited));
        delete pStamp;
    }
    EnableItemButtons(TRUE, TRUE);
    ShowInPreview(m_pCurUAO);
    List()->SetFocus();
    m_bModified = TRUE;
}

void CDialogStamp::OnDelete() {
    int nItem = GetSelected();
    if (nItem < 0)
        return;
    CListCtrl* list = List();
    CUAO* pStamp = ItemObject(nItem);
    // The preview shows kinds it does not copy through this very object.
    if (pStamp && m_pCurUAO == pStamp) {
        m_pCurUAO = nullptr;
        ShowInPreview(nullptr);
    }
    delete pStamp;
    list->SetItemData(nItem, 0);
    list->DeleteItem(nItem);
    const int nCount = list->GetItemCount();
    if (nItem >= nCount)
        nItem = nCount - 1;
    if (nItem >= 0) {
        list->SetItemState(nItem, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    } else {
        m_pCurUAO = nullptr;
        ShowInPreview(nullptr);
        EnableItemButtons(FALSE, FALSE);
    }
    m_bModified = TRUE;
    list->SetFocus();
}

// Only a label edit started from outside reaches this: the list has no label-editing style.
void CDialogStamp::OnEndlabeleditListStamp(NMHDR* pNMHDR, LRESULT* pResult) {
    auto* info = reinterpret_cast<NMLVDISPINFOW*>(pNMHDR);
    *pResult = 0;
    if (!info->item.pszText)
        return;
    if (List()->SetItemText(info->item.iItem, 0, info->item.pszText))
        m_bModified = TRUE;
}

// A double-click opens nothing.
void CDialogStamp::OnDblclkListStamp(NMHDR*, LRESULT* pResult) {
    *pResult = 0;
}
