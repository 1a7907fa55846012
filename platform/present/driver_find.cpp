/*
 * Finds windows by running a predicate over either the top-level windows or one window's
 * descendants. The class, id and text searches each build a predicate and hand it to
 * FindWindowWhere, which picks the walk by whether a parent was given. Both walks stop at the
 * first match and give null when nothing matches.
 */
#include "platform/present/driver.h"

#include "platform/user/user_api.h"
#include "platform/user/window_text.h"

#include <string>
#include <wctype.h>

namespace present {
namespace {

// "&&" stands for one literal ampersand; a single one marks the next character as the mnemonic.
std::wstring WithoutMnemonics(const std::wstring& text) {
    std::wstring plain;
    for (size_t i = 0; i < text.size(); ++i) {
        // Skips the ampersand and lets the next character through unexamined, so "A&&B" becomes
        // "A&B" and "&Open" becomes "Open". A lone ampersand at the very end is dropped.
        if (text[i] == L'&' && i + 1 < text.size())
            ++i;
        else if (text[i] == L'&')
            continue;
        plain += text[i];
    }
    return plain;
}

std::wstring ClassOf(HWND hwnd) {
    wchar_t name[256] = {};
    GetClassNameW(hwnd, name, int(std::size(name)));
    return name;
}

// Class names compare without regard to case, as the platform compares them.
bool SameClassName(const std::wstring& a, const std::wstring& b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (towlower(wint_t(a[i])) != towlower(wint_t(b[i])))
            return false;
    }
    return true;
}

HWND SearchChildren(HWND parent, const std::function<bool(HWND)>& match) {
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (match(child))
            return child;
        // A child's whole subtree is searched before its next sibling, so a deep match under an
        // earlier child wins over a later sibling.
        if (HWND found = SearchChildren(child, match))
            return found;
    }
    return nullptr;
}

HWND SearchTopLevel(const std::function<bool(HWND)>& match) {
    // The callback is a plain function pointer and cannot capture, so the predicate and the result
    // travel through the LPARAM as a pointer to this local.
    struct Search {
        const std::function<bool(HWND)>* match;
        HWND found;
    } search{&match, nullptr};
    EnumWindows(
        [](HWND hwnd, LPARAM param) -> BOOL {
            auto* s = reinterpret_cast<Search*>(param);
            if (!(*s->match)(hwnd))
                return TRUE;
            s->found = hwnd;
            // FALSE ends the enumeration, which keeps the first match from being overwritten.
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

} // namespace

HWND FindWindowWhere(HWND parent, const std::function<bool(HWND)>& match) {
    return parent ? SearchChildren(parent, match) : SearchTopLevel(match);
}

HWND FindByClass(HWND parent, const wchar_t* className) {
    std::wstring wanted = className;
    return FindWindowWhere(parent, [&](HWND hwnd) { return SameClassName(ClassOf(hwnd), wanted); });
}

HWND FindById(HWND parent, int controlId) {
    return FindWindowWhere(parent, [&](HWND hwnd) {
        // Windows without WS_CHILD are passed over, so a popup is not matched by its id.
        return (GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD) && GetDlgCtrlID(hwnd) == controlId;
    });
}

HWND FindByText(HWND parent, const wchar_t* text) {
    std::wstring wanted = text;
    return FindWindowWhere(parent, [&](HWND hwnd) {
        std::wstring actual = user::WindowText(hwnd);
        return actual == wanted || WithoutMnemonics(actual) == wanted;
    });
}

} // namespace present
