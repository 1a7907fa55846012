#include "platform/comdlg/font/fontdialog.h"

IMPLEMENT_DYNAMIC(CFontDialog, CDialog)

CFontDialog::CFontDialog(LPLOGFONTW lplfInitial, DWORD dwFlags, CDC* pdcPrinter, CWnd* pParentWnd) {
    m_pParentWnd = pParentWnd;
    m_cf.lStructSize = sizeof(m_cf);
    m_cf.lpLogFont = &m_lf;
    m_cf.Flags = dwFlags;
    m_cf.hDC = pdcPrinter ? pdcPrinter->GetSafeHdc() : nullptr;
    if (lplfInitial) {
        m_lf = *lplfInitial;
        m_cf.Flags |= CF_INITTOLOGFONTSTRUCT;
    }
}

INT_PTR CFontDialog::DoModal() {
    HWND owner = m_pParentWnd ? m_pParentWnd->GetSafeHwnd() : ::GetActiveWindow();
    if (HWND top = owner ? ::GetAncestor(owner, GA_ROOT) : nullptr)
        owner = top;
    m_cf.hwndOwner = owner;
    // The dialog writes the caller's font only after OK, so a cancelled run leaves m_lf as it was.
    return ::ChooseFontW(&m_cf) ? IDOK : IDCANCEL;
}
