// The window handle map, attaching and subclassing.
#include "platform/afx/window/handlemap.h"
#include "platform/afx/window/wnd.h"

#include <cwctype>
#include <string>
#include <unordered_map>

namespace {

// Window class names ignore case on the platform, so registration and lookup both use this lowered
// form: "Button" and "BUTTON" share the key "button".
std::wstring LowerName(LPCWSTR name) {
    std::wstring lower = name ? name : L"";
    for (auto& ch : lower)
        ch = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(ch)));
    return lower;
}

// A function-local static is built on first use, so registrations made during static
// initialisation don't depend on the order of the source files.
std::unordered_map<std::wstring, CWnd* (*)()>& WrapperFactories() {
    static std::unordered_map<std::wstring, CWnd* (*)()> factories;
    return factories;
}

CWnd* MakeTempWnd(HWND hWnd) {
    wchar_t className[64] = {};
    ::GetClassNameW(hWnd, className, 64);
    auto& factories = WrapperFactories();
    auto it = factories.find(LowerName(className));
    CWnd* wnd = it != factories.end() ? it->second() : new CWnd;
    // The handle is set directly and not by Attach(), which would enter the wrapper in the
    // permanent map.
    wnd->m_hWnd = hWnd;
    return wnd;
}

CHandleMap<HWND, CWnd>& WndMap() {
    // With the handle cleared, ~CWnd neither destroys the window nor looks for a map entry.
    static CHandleMap<HWND, CWnd> map(MakeTempWnd, [](CWnd* wnd) { wnd->m_hWnd = nullptr; });
    static bool registered = (AfxRegisterTempMapCleaner(&CWnd::DeleteTempMap), true);
    (void)registered;
    return map;
}

} // namespace

void AfxRegisterWrapperClass(LPCWSTR lpszClassName, CWnd* (*factory)()) {
    WrapperFactories()[LowerName(lpszClassName)] = factory;
}

HWND CWnd::GetSafeHwnd() const {
    return m_hWnd;
}

CWnd* CWnd::FromHandle(HWND hWnd) {
    return WndMap().FromHandle(hWnd);
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd) {
    return hWnd ? WndMap().LookupPermanent(hWnd) : nullptr;
}

void CWnd::DeleteTempMap() {
    WndMap().DeleteTemp();
}

BOOL CWnd::Attach(HWND hWndNew) {
    // Keeps object and window one to one: an object that has a window, or a window that has a
    // permanent object, is refused.
    if (!hWndNew || m_hWnd || FromHandlePermanent(hWndNew))
        return FALSE;
    m_hWnd = hWndNew;
    WndMap().SetPermanent(hWndNew, this);
    return TRUE;
}

HWND CWnd::Detach() {
    HWND h = m_hWnd;
    // A temporary wrapper isn't the permanent entry, so detaching it leaves the real owner's entry
    // in place.
    if (h && WndMap().LookupPermanent(h) == this)
        WndMap().RemovePermanent(h);
    m_hWnd = nullptr;
    return h;
}

BOOL CWnd::SubclassWindow(HWND hWnd) {
    // Attach() comes before the procedure is swapped, so the first message to reach AfxWndProc
    // already finds this object.
    if (!::IsWindow(hWnd) || !Attach(hWnd))
        return FALSE;
    auto previous = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
    // AfxWndProc must not be kept as the original procedure, or DefWindowProc would pass messages
    // back to it endlessly.
    m_pfnSuper = previous == &AfxWndProc ? nullptr : previous;
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
    HWND control = pParent ? ::GetDlgItem(pParent->m_hWnd, static_cast<int>(nID)) : nullptr;
    return control && SubclassWindow(control);
}

HWND CWnd::UnsubclassWindow() {
    if (!m_hWnd)
        return nullptr;
    // The procedure is restored before Detach(), which clears the m_hWnd needed here.
    if (m_pfnSuper)
        ::SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
    return Detach();
}
