// Per-window data: styles, ids, the window procedure (subclassing), user data, extra bytes, properties
// and the window text.
#include "platform/user/window_text.h"
#include "platform/user/wm/internal.h"

#include <algorithm>
#include <cstring>
#include <cwctype>

using namespace user::detail;

namespace {

// Gives access to a window's data by handle: each public call resolves the handle with Lookup and
// returns zero, FALSE or null when that yields nothing. For window longs, a non-negative index
// goes to the bounds-checked extra bytes and a negative one to the window's own fields, where a
// style change also sends messages around the store. Properties live in a per-window list searched
// by name. Window text is not stored here but requested and set through messages.
template <typename T> bool ReadExtra(const Window& w, int index, T* value) {
    if (index < 0 || size_t(index) + sizeof(T) > w.extra.size()) {
        SetLastError(ERROR_INVALID_INDEX);
        return false;
    }
    std::memcpy(value, w.extra.data() + index, sizeof(T));
    return true;
}

// Returns the previous value, so a zero result can mean either a stored zero or a rejected index;
// ReadExtra's bounds check also guards the write.
template <typename T> T WriteExtra(Window& w, int index, T value) {
    T old{};
    if (!ReadExtra(w, index, &old))
        return 0;
    std::memcpy(w.extra.data() + index, &value, sizeof(T));
    return old;
}

LONG_PTR ReadField(const Window& w, int index) {
    switch (index) {
    case GWLP_WNDPROC:
        return reinterpret_cast<LONG_PTR>(w.proc);
    case GWLP_HINSTANCE:
        return reinterpret_cast<LONG_PTR>(w.instance);
    case GWLP_HWNDPARENT:
        // A window with a parent reports that parent; the owner shows through only when there is
        // none.
        return reinterpret_cast<LONG_PTR>(w.parent ? w.parent : w.owner);
    case GWLP_ID:
        return w.id;
    case GWLP_USERDATA:
        return w.userData;
    case GWL_STYLE:
        // The LONG step sign-extends on a 64-bit LONG_PTR: style 0x80000000 reads back as
        // 0xFFFFFFFF80000000.
        return LONG_PTR(LONG(w.style));
    case GWL_EXSTYLE:
        return LONG_PTR(LONG(w.exStyle));
    }
    SetLastError(ERROR_INVALID_INDEX);
    return 0;
}

void ChangeStyle(const WindowRef& w, int index, DWORD value) {
    STYLESTRUCT ss{index == GWL_STYLE ? w->style : w->exStyle, value};
    // The handler receives a pointer to ss, so it can alter styleNew before the value is stored
    // below.
    Send(w, WM_STYLECHANGING, WPARAM(index), reinterpret_cast<LPARAM>(&ss));
    // Handling the message may have destroyed the window; then nothing is stored and
    // WM_STYLECHANGED is not sent.
    if (!Alive(w->handle))
        return;
    (index == GWL_STYLE ? w->style : w->exStyle) = ss.styleNew;
    Send(w, WM_STYLECHANGED, WPARAM(index), reinterpret_cast<LPARAM>(&ss));
}

LONG_PTR WriteField(const WindowRef& w, int index, LONG_PTR value) {
    // Read before the switch overwrites the field; for an unknown index this call also sets
    // ERROR_INVALID_INDEX.
    LONG_PTR old = ReadField(*w, index);
    switch (index) {
    case GWLP_WNDPROC:
        w->proc = reinterpret_cast<WNDPROC>(value);
        break;
    case GWLP_HINSTANCE:
        w->instance = reinterpret_cast<HINSTANCE>(value);
        break;
    case GWLP_HWNDPARENT:
        // Only the owner can be replaced here; with a parent present the value is ignored and the
        // parent is still returned.
        if (!w->parent)
            w->owner = reinterpret_cast<HWND>(value);
        break;
    case GWLP_ID:
        w->id = value;
        break;
    case GWLP_USERDATA:
        w->userData = value;
        break;
    case GWL_STYLE:
    case GWL_EXSTYLE:
        ChangeStyle(w, index, DWORD(value));
        break;
    default:
        return 0;
    }
    return old;
}

// Integer names match only the one-character keys PropKey builds: 5 is stored as 0x10005, above
// any 16-bit character, so it cannot equal a text name. This needs a wchar_t wider than 16 bits.
bool PropNameEqual(const std::wstring& stored, LPCWSTR name) {
    if (IS_INTRESOURCE(name))
        return stored.size() == 1 && stored[0] == wchar_t(reinterpret_cast<uintptr_t>(name)) + 0x10000;
    return NamesEqual(stored, name);
}

std::wstring PropKey(LPCWSTR name) {
    if (IS_INTRESOURCE(name))
        return std::wstring(1, wchar_t(reinterpret_cast<uintptr_t>(name)) + 0x10000);
    return name;
}

} // namespace

namespace {

// Extra bytes at indexes from 0, the window's own fields at the negative GWL_ and GWLP_ indexes.
template <typename T> T GetLong(HWND hwnd, int index) {
    WindowRef w = Lookup(hwnd);
    if (!w)
        return 0;
    T v = 0;
    if (index >= 0)
        return ReadExtra(*w, index, &v) ? v : 0;
    return T(ReadField(*w, index));
}

// T sets how many extra bytes are touched, so the LONG and LONG_PTR callers have different upper
// limits for index.
template <typename T> T SetLong(HWND hwnd, int index, T value) {
    WindowRef w = Lookup(hwnd);
    if (!w)
        return 0;
    if (index >= 0)
        return WriteExtra<T>(*w, index, value);
    return T(WriteField(w, index, LONG_PTR(value)));
}

} // namespace

LONG_PTR GetWindowLongPtrW(HWND hwnd, int index) {
    return GetLong<LONG_PTR>(hwnd, index);
}

LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value) {
    return SetLong<LONG_PTR>(hwnd, index, value);
}

LONG GetWindowLongW(HWND hwnd, int index) {
    return GetLong<LONG>(hwnd, index);
}

LONG SetWindowLongW(HWND hwnd, int index, LONG value) {
    return SetLong<LONG>(hwnd, index, value);
}

// Reads extra bytes only; a negative index fails instead of reaching the window's fields.
WORD GetWindowWord(HWND hwnd, int index) {
    WindowRef w = Lookup(hwnd);
    WORD v = 0;
    return w && ReadExtra(*w, index, &v) ? v : 0;
}

BOOL SetPropW(HWND hwnd, LPCWSTR name, HANDLE data) {
    WindowRef w = Lookup(hwnd);
    if (!w || !name)
        return FALSE;
    // Replacing in place keeps each name unique, which lets lookup and removal stop at the first
    // match.
    for (auto& [key, value] : w->props)
        if (PropNameEqual(key, name)) {
            value = data;
            return TRUE;
        }
    w->props.emplace_back(PropKey(name), data);
    return TRUE;
}

HANDLE GetPropW(HWND hwnd, LPCWSTR name) {
    WindowRef w = Lookup(hwnd);
    if (!w || !name)
        return nullptr;
    for (auto& [key, value] : w->props)
        if (PropNameEqual(key, name))
            return value;
    return nullptr;
}

HANDLE RemovePropW(HWND hwnd, LPCWSTR name) {
    WindowRef w = Lookup(hwnd);
    if (!w || !name)
        return nullptr;
    for (auto it = w->props.begin(); it != w->props.end(); ++it)
        if (PropNameEqual(it->first, name)) {
            // Copied out first because erase destroys the entry; the handle itself is handed back,
            // not closed.
            HANDLE data = it->second;
            w->props.erase(it);
            return data;
        }
    return nullptr;
}

BOOL SetWindowTextW(HWND hwnd, LPCWSTR text) {
    WindowRef w = Lookup(hwnd);
    return w ? BOOL(Send(w, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text))) : FALSE;
}

int GetWindowTextW(HWND hwnd, LPWSTR buffer, int maxCount) {
    WindowRef w = Lookup(hwnd);
    if (!w || !buffer || maxCount <= 0)
        return 0;
    // Leaves an empty string if the handler writes nothing.
    buffer[0] = 0;
    return int(Send(w, WM_GETTEXT, WPARAM(maxCount), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthW(HWND hwnd) {
    WindowRef w = Lookup(hwnd);
    return w ? int(Send(w, WM_GETTEXTLENGTH, 0, 0)) : 0;
}

std::wstring user::WindowText(HWND hwnd) {
    // The length is an upper bound; the string keeps what WM_GETTEXT copied.
    std::wstring text(size_t(std::max(0, GetWindowTextLengthW(hwnd))) + 1, L'\0');
    // The extra character holds the terminator: length 5 gives a buffer of 6, and a copied count
    // of 5 trims it off. A failed lookup ends as an empty string.
    text.resize(size_t(std::max(0, GetWindowTextW(hwnd, text.data(), int(text.size())))));
    return text;
}
