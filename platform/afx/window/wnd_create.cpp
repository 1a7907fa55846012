// Framework window classes, creation and destruction.
#include "platform/afx/window/winapp.h"
#include "platform/afx/window/wnd.h"

#include <set>
#include <string>

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

void AfxHookWindowCreate(CWnd* pWnd);
bool AfxUnhookWindowCreate();

namespace {

// The names handed out stay valid for the life of the process.
std::set<std::wstring>& ClassNames() {
    static std::set<std::wstring> names;
    return names;
}

} // namespace

LPCWSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon) {
    CString name;
    name.Format(L"Afx:%x:%x:%x:%x", nClassStyle, static_cast<UINT>(reinterpret_cast<UINT_PTR>(hCursor)),
                static_cast<UINT>(reinterpret_cast<UINT_PTR>(hbrBackground)),
                static_cast<UINT>(reinterpret_cast<UINT_PTR>(hIcon)));
    auto [it, inserted] = ClassNames().insert(name.Str());
    if (inserted) {
        WNDCLASSW wc{};
        wc.style = nClassStyle;
        wc.lpfnWndProc = &AfxWndProc;
        wc.hInstance = AfxGetInstanceHandle();
        wc.hIcon = hIcon;
        wc.hCursor = hCursor;
        wc.hbrBackground = hbrBackground;
        wc.lpszClassName = it->c_str();
        if (!::RegisterClassW(&wc)) {
            ClassNames().erase(it);
            return nullptr;
        }
    }
    return it->c_str();
}

LPCWSTR AfxDefaultWndClass() {
    return AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW));
}

CWnd::~CWnd() {
    if (m_hWnd && FromHandlePermanent(m_hWnd) == this)
        DestroyWindow();
    Detach();
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs) {
    if (!cs.lpszClass)
        cs.lpszClass = AfxDefaultWndClass();
    return cs.lpszClass != nullptr;
}

BOOL CWnd::Create(LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, void*) {
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle,
                    const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam) {
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top, pParentWnd ? pParentWnd->m_hWnd : nullptr,
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), lpParam);
}

// Windows of the framework's classes are attached by their first message; a window of another class
// (a standard control) is subclassed as soon as it exists, so it misses only its creation messages.
BOOL CWnd::CreateEx(DWORD dwExStyle, LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle, int x,
                    int y, int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam) {
    if (m_hWnd)
        return FALSE;
    CREATESTRUCT cs{lpParam, AfxGetInstanceHandle(),     nIDorHMenu,     hWndParent,    nHeight,  nWidth, y,
                    x,       static_cast<LONG>(dwStyle), lpszWindowName, lpszClassName, dwExStyle};
    if (!PreCreateWindow(cs))
        return FALSE;
    AfxHookWindowCreate(this);
    HWND hWnd =
        ::CreateWindowExW(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style), cs.x, cs.y,
                          cs.cx, cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    bool unattached = AfxUnhookWindowCreate();
    if (!hWnd) {
        Detach();
        return FALSE;
    }
    if (unattached && !SubclassWindow(hWnd))
        return FALSE;
    return m_hWnd == hWnd;
}

BOOL CWnd::DestroyWindow() {
    if (!m_hWnd)
        return FALSE;
    HWND hWnd = m_hWnd;
    BOOL destroyed = ::DestroyWindow(hWnd);
    // A window that is not ours to track (temporary, or attached without subclassing) loses its handle
    // here, since no WM_NCDESTROY reaches the framework for it.
    if (destroyed && FromHandlePermanent(hWnd) == this && !::IsWindow(hWnd))
        Detach();
    return destroyed;
}

void CWnd::OnNcDestroy() {
    if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd == this)
        app->m_pMainWnd = nullptr;
    Default();
    // The procedure goes back to the original so the handle, if it lives on in other code, no longer
    // reaches this object.
    if (m_pfnSuper && reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(m_hWnd, GWLP_WNDPROC)) == &AfxWndProc)
        ::SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
    Detach();
    PostNcDestroy();
}

void CWnd::PostNcDestroy() {}
