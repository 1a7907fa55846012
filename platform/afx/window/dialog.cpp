// CDialog: creation through the dialog manager, the modal run, and the default command handlers.
#include "platform/afx/window/dialog.h"

#include "platform/afx/window/winapp.h"

// Ties a CDialog to a window that the dialog manager builds from a template. Creation passes the
// object's address through the manager to AfxDlgProc, which attaches the object at WM_INITDIALOG
// and forwards that message to its map. OnInitDialog then loads the controls from the members, and
// OnOK saves them back before ending the dialog. Modal and modeless dialogs share this path and
// differ in who runs the message loop.
IMPLEMENT_DYNAMIC(CDialog, CWnd)

// clang-format off
BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()
// clang-format on

INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // FALSE leaves the message to the manager's default handling. Messages sent before
    // WM_INITDIALOG, such as WM_SETFONT, therefore don't reach the object.
    if (message != WM_INITDIALOG)
        return FALSE;
    auto* dialog = reinterpret_cast<CDialog*>(lParam);
    if (!dialog || (!CWnd::FromHandlePermanent(hWnd) && !dialog->SubclassWindow(hWnd)))
        return TRUE;
    // Subclassing affects later messages only, so the WM_INITDIALOG already being delivered is
    // passed on by hand.
    return AfxCallWndProc(dialog, hWnd, message, wParam, lParam);
}

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_lpszTemplateName(MAKEINTRESOURCEW(nIDTemplate)), m_nIDHelp(nIDTemplate), m_pParentWnd(pParentWnd) {}

// Only the pointer is kept, so a string name has to stay valid until the dialog is created. An
// integer resource such as 101 also becomes the help ID; a string name leaves that at 0.
CDialog::CDialog(LPCWSTR lpszTemplateName, CWnd* pParentWnd)
    : m_lpszTemplateName(lpszTemplateName), m_pParentWnd(pParentWnd) {
    if (IS_INTRESOURCE(lpszTemplateName))
        m_nIDHelp = LOWORD(reinterpret_cast<UINT_PTR>(lpszTemplateName));
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) {
    m_nIDHelp = nIDTemplate;
    return Create(MAKEINTRESOURCEW(nIDTemplate), pParentWnd);
}

BOOL CDialog::Create(LPCWSTR lpszTemplateName, CWnd* pParentWnd) {
    m_lpszTemplateName = lpszTemplateName;
    m_pParentWnd = pParentWnd;
    HINSTANCE module = AfxFindResourceHandle(lpszTemplateName, RT_DIALOG);
    HWND parent = pParentWnd ? pParentWnd->m_hWnd : nullptr;
    HWND hWnd =
        ::CreateDialogParamW(module, lpszTemplateName, parent, &AfxDlgProc, reinterpret_cast<LPARAM>(this));
    // A window alone isn't success: AfxDlgProc must also have attached this object to it.
    return hWnd && m_hWnd == hWnd;
}

BOOL CDialog::CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd) {
    m_pParentWnd = pParentWnd;
    HWND parent = pParentWnd ? pParentWnd->m_hWnd : nullptr;
    HWND hWnd = ::CreateDialogIndirectParamW(AfxGetResourceHandle(), lpDialogTemplate, parent, &AfxDlgProc,
                                             reinterpret_cast<LPARAM>(this));
    return hWnd && m_hWnd == hWnd;
}

// The template isn't copied and has to outlive DoModal, which prefers it to a resource name.
BOOL CDialog::InitModalIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd) {
    m_lpDialogTemplate = lpDialogTemplate;
    m_pParentWnd = pParentWnd;
    return lpDialogTemplate != nullptr;
}

HWND CDialog::PreModal() {
    CWnd* parent = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
    HWND owner = parent ? parent->m_hWnd : ::GetActiveWindow();
    // Modal running disables the owner, so a child window is replaced by its top-level window to
    // block the whole frame.
    if (HWND top = owner ? ::GetAncestor(owner, GA_ROOT) : nullptr)
        owner = top;
    return owner;
}

INT_PTR CDialog::DoModal() {
    HWND owner = PreModal();
    // Stays -1 when neither a template nor a name was given.
    INT_PTR result = -1;
    if (m_lpDialogTemplate) {
        result = ::DialogBoxIndirectParamW(AfxGetResourceHandle(), m_lpDialogTemplate, owner, &AfxDlgProc,
                                           reinterpret_cast<LPARAM>(this));
    } else if (m_lpszTemplateName) {
        HINSTANCE module = AfxFindResourceHandle(m_lpszTemplateName, RT_DIALOG);
        result =
            ::DialogBoxParamW(module, m_lpszTemplateName, owner, &AfxDlgProc, reinterpret_cast<LPARAM>(this));
    }
    // The dialog manager destroyed the window; an object still attached (a handler skipped the base
    // WM_NCDESTROY) lets go of the dead handle.
    if (m_hWnd && !::IsWindow(m_hWnd))
        Detach();
    return result;
}

void CDialog::EndDialog(int nResult) {
    ::EndDialog(m_hWnd, nResult);
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM) {
    return OnInitDialog();
}

BOOL CDialog::OnInitDialog() {
    // Also attaches the members bound by DDX_Control, so an override calls this before using them.
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    // On failure the dialog stays open, with the focus already on the rejected control.
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

void CDialog::NextDlgCtrl() const {
    ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, 0, 0);
}

void CDialog::PrevDlgCtrl() const {
    ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, 1, 0);
}

// The final 1 marks wParam as a window handle rather than a direction. Unlike a plain SetFocus,
// this message also updates the default button's border.
void CDialog::GotoDlgCtrl(CWnd* pWndCtrl) {
    if (pWndCtrl)
        ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(pWndCtrl->m_hWnd), 1);
}

void CDialog::SetDefID(UINT nID) {
    ::SendMessageW(m_hWnd, DM_SETDEFID, nID, 0);
}

// The low word is the ID and the high word is DC_HASDEFID; the result is 0 when there is no
// default button.
DWORD CDialog::GetDefID() const {
    return static_cast<DWORD>(::SendMessageW(m_hWnd, DM_GETDEFID, 0, 0));
}

// A modeless dialog needs the dialog manager's keyboard handling from the application's loop; a
// modal one gets it from its own loop.
BOOL CDialog::PreTranslateMessage(MSG* pMsg) {
    if (!m_hWnd || pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST)
        return FALSE;
    // TRUE means the message was already dispatched, so the caller must not dispatch it again.
    return ::IsDialogMessageW(m_hWnd, pMsg);
}
