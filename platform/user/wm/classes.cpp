// Window classes. Names compare without regard to case; a local class belongs to the module that
// registered it, a CS_GLOBALCLASS class is found from any module.
#include "platform/user/wm/internal.h"

#include <algorithm>
#include <cstring>
#include <cwctype>

namespace user::detail {
namespace {

// Keeps the table of registered window classes and answers queries about them. Registration checks
// the caller's structure, copies it into a shared record and appends that to one process-wide
// list; lookups by name or atom try the caller's module first and global classes second. Windows
// hold the same record through a shared pointer, so a change made through SetClassLongPtrW on one
// window is seen by the whole class. A live-window count in the record blocks unregistering.
struct ClassRegistry {
    std::vector<std::shared_ptr<WindowClass>> classes;
    // Atoms count up from here, 0xC000 for the first class and 0xC001 for the next, and
    // unregistering a class does not hand its number back.
    ATOM nextAtom = 0xC000;
};

ClassRegistry& registry() {
    static ClassRegistry r;
    return r;
}

bool Matches(const WindowClass& c, LPCWSTR name) {
    // A name can be an atom carried in the pointer value, which must be compared as a number, as
    // it points at no string.
    if (IS_INTRESOURCE(name))
        return c.atom == ATOM(reinterpret_cast<ULONG_PTR>(name));
    return NamesEqual(c.name, name);
}

// With localOnly set, finds a non-global class of exactly this module; without it, finds global
// classes and ignores the instance.
std::shared_ptr<WindowClass> FindExact(LPCWSTR name, HINSTANCE instance, bool localOnly) {
    for (auto& c : registry().classes) {
        if (!Matches(*c, name))
            continue;
        bool global = (c->style & CS_GLOBALCLASS) != 0;
        if (localOnly ? (!global && c->instance == instance) : global)
            return c;
    }
    return nullptr;
}

ATOM Register(const WNDCLASSEXW& wc) {
    // The IS_INTRESOURCE test has to come before the name is dereferenced, since an atom is not a
    // readable address. Extra sizes from 0 to 40000 are accepted, both ends included.
    if (!wc.lpszClassName || IS_INTRESOURCE(wc.lpszClassName) || !*wc.lpszClassName || !wc.lpfnWndProc ||
        wc.cbClsExtra < 0 || wc.cbWndExtra < 0 || wc.cbClsExtra > 40000 || wc.cbWndExtra > 40000) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    bool global = (wc.style & CS_GLOBALCLASS) != 0;
    // A name clashes with a local class of the same module, and for a global class with another
    // global one too. A local class may reuse a global name; FindClass then prefers it for its own
    // module.
    if (FindExact(wc.lpszClassName, wc.hInstance, true) ||
        (global && FindExact(wc.lpszClassName, nullptr, false))) {
        SetLastError(ERROR_CLASS_ALREADY_EXISTS);
        return 0;
    }
    auto c = std::make_shared<WindowClass>();
    c->name = wc.lpszClassName;
    c->atom = registry().nextAtom++;
    c->style = wc.style;
    c->proc = wc.lpfnWndProc;
    c->windowExtraBytes = wc.cbWndExtra;
    c->classExtra.assign(size_t(wc.cbClsExtra), 0);
    c->instance = wc.hInstance;
    c->icon = wc.hIcon;
    c->smallIcon = wc.hIconSm;
    c->cursor = wc.hCursor;
    c->background = wc.hbrBackground;
    // An integer resource is kept as the bare pointer value, while a string is copied so the
    // caller's buffer may go away. FillInfo tells them apart by whether menuName is empty.
    if (wc.lpszMenuName && IS_INTRESOURCE(wc.lpszMenuName))
        c->menuResource = wc.lpszMenuName;
    else if (wc.lpszMenuName)
        c->menuName = wc.lpszMenuName;
    registry().classes.push_back(c);
    return c->atom;
}

void FillInfo(const WindowClass& c, WNDCLASSEXW* wc) {
    wc->style = c.style;
    wc->lpfnWndProc = c.proc;
    wc->cbClsExtra = int(c.classExtra.size());
    wc->cbWndExtra = c.windowExtraBytes;
    wc->hInstance = c.instance;
    wc->hIcon = c.icon;
    wc->hCursor = c.cursor;
    wc->hbrBackground = c.background;
    wc->lpszMenuName = c.menuName.empty() ? c.menuResource : c.menuName.c_str();
    wc->lpszClassName = c.name.c_str();
    wc->hIconSm = c.smallIcon;
}

std::shared_ptr<WindowClass> ClassOf(HWND hwnd) {
    WindowRef w = Lookup(hwnd);
    return w ? w->cls : nullptr;
}

} // namespace

bool NamesEqual(const std::wstring& a, const std::wstring& b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::towlower(wint_t(a[i])) != std::towlower(wint_t(b[i])))
            return false;
    return true;
}

std::shared_ptr<WindowClass> FindClass(LPCWSTR name, HINSTANCE instance) {
    if (!name)
        return nullptr;
    if (auto c = FindExact(name, instance, true))
        return c;
    return FindExact(name, nullptr, false);
}

} // namespace user::detail

using namespace user::detail;

ATOM RegisterClassExW(const WNDCLASSEXW* wc) {
    if (!wc || wc->cbSize != sizeof(WNDCLASSEXW)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return Register(*wc);
}

ATOM RegisterClassW(const WNDCLASSW* wc) {
    if (!wc) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    WNDCLASSEXW ex{sizeof(WNDCLASSEXW), wc->style,        wc->lpfnWndProc,   wc->cbClsExtra,
                   wc->cbWndExtra,      wc->hInstance,    wc->hIcon,         wc->hCursor,
                   wc->hbrBackground,   wc->lpszMenuName, wc->lpszClassName, nullptr};
    return Register(ex);
}

BOOL UnregisterClassW(LPCWSTR className, HINSTANCE instance) {
    auto c = FindClass(className, instance);
    if (!c) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    if (c->liveWindows > 0) {
        SetLastError(ERROR_CLASS_HAS_WINDOWS);
        return FALSE;
    }
    std::erase(registry().classes, c);
    return TRUE;
}

BOOL GetClassInfoExW(HINSTANCE instance, LPCWSTR className, LPWNDCLASSEXW wc) {
    auto c = FindClass(className, instance);
    if (!c || !wc) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    FillInfo(*c, wc);
    return c->atom;
}

BOOL GetClassInfoW(HINSTANCE instance, LPCWSTR className, LPWNDCLASSW wc) {
    WNDCLASSEXW ex{};
    if (!wc || !GetClassInfoExW(instance, className, &ex))
        return FALSE;
    *wc = WNDCLASSW{ex.style, ex.lpfnWndProc, ex.cbClsExtra,    ex.cbWndExtra,   ex.hInstance,
                    ex.hIcon, ex.hCursor,     ex.hbrBackground, ex.lpszMenuName, ex.lpszClassName};
    return TRUE;
}

int GetClassNameW(HWND hwnd, LPWSTR buffer, int maxCount) {
    auto c = ClassOf(hwnd);
    if (!c || !buffer || maxCount <= 0)
        return 0;
    // maxCount includes the terminator. For a class named Button and maxCount 4, n is min(6, 3) =
    // 3, so the buffer gets But and a zero, and 3 is returned.
    size_t n = std::min(c->name.size(), size_t(maxCount - 1));
    c->name.copy(buffer, n);
    buffer[n] = 0;
    return int(n);
}

ULONG_PTR GetClassLongPtrW(HWND hwnd, int index) {
    auto c = ClassOf(hwnd);
    if (!c)
        return 0;
    if (index >= 0) {
        // The index is a byte offset and the whole value has to fit. With 8-byte pointers and 12
        // extra bytes, offset 4 passes (4 + 8 = 12) and offset 5 is refused. memcpy is used below
        // because the offset need not be aligned.
        if (size_t(index) + sizeof(LONG_PTR) > c->classExtra.size()) {
            SetLastError(ERROR_INVALID_INDEX);
            return 0;
        }
        ULONG_PTR v;
        std::memcpy(&v, c->classExtra.data() + index, sizeof v);
        return v;
    }
    switch (index) {
    case GCLP_HCURSOR:
        return reinterpret_cast<ULONG_PTR>(c->cursor);
    case GCLP_HBRBACKGROUND:
        return reinterpret_cast<ULONG_PTR>(c->background);
    case GCLP_HICON:
        return reinterpret_cast<ULONG_PTR>(c->icon);
    case GCLP_HICONSM:
        return reinterpret_cast<ULONG_PTR>(c->smallIcon);
    case GCLP_HMODULE:
        return reinterpret_cast<ULONG_PTR>(c->instance);
    case GCLP_WNDPROC:
        return reinterpret_cast<ULONG_PTR>(c->proc);
    case GCL_CBWNDEXTRA:
        return ULONG_PTR(c->windowExtraBytes);
    case GCL_CBCLSEXTRA:
        return c->classExtra.size();
    case GCL_STYLE:
        return c->style;
    case GCW_ATOM:
        return c->atom;
    }
    SetLastError(ERROR_INVALID_INDEX);
    return 0;
}

ULONG_PTR SetClassLongPtrW(HWND hwnd, int index, LONG_PTR value) {
    auto c = ClassOf(hwnd);
    if (!c)
        return 0;
    // Read before the write, to return the previous value. For an offset out of range this call
    // also sets the error and yields 0, so the branch below just skips the write.
    ULONG_PTR old = GetClassLongPtrW(hwnd, index);
    if (index >= 0) {
        if (size_t(index) + sizeof(LONG_PTR) <= c->classExtra.size())
            std::memcpy(c->classExtra.data() + index, &value, sizeof value);
        return old;
    }
    switch (index) {
    case GCLP_HCURSOR:
        c->cursor = reinterpret_cast<HCURSOR>(value);
        break;
    case GCLP_HBRBACKGROUND:
        c->background = reinterpret_cast<HBRUSH>(value);
        break;
    case GCLP_HICON:
        c->icon = reinterpret_cast<HICON>(value);
        break;
    case GCLP_HICONSM:
        c->smallIcon = reinterpret_cast<HICON>(value);
        break;
    case GCLP_WNDPROC:
        // Affects windows created from now on; existing ones keep the procedure that was copied
        // into them at creation.
        c->proc = reinterpret_cast<WNDPROC>(value);
        break;
    case GCL_STYLE:
        c->style = UINT(value);
        break;
    // The atom, module and extra-byte counts can be read through GetClassLongPtrW but land here
    // when written.
    default:
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    }
    return old;
}

DWORD GetClassLongW(HWND hwnd, int index) {
    if (index >= 0) {
        auto c = ClassOf(hwnd);
        // Needs just 4 bytes, so with 12 extra bytes offset 8 works here, although the
        // pointer-sized call would refuse it on a 64-bit build.
        if (!c || size_t(index) + sizeof(DWORD) > c->classExtra.size()) {
            SetLastError(ERROR_INVALID_INDEX);
            return 0;
        }
        DWORD v;
        std::memcpy(&v, c->classExtra.data() + index, sizeof v);
        return v;
    }
    return DWORD(GetClassLongPtrW(hwnd, index));
}

DWORD SetClassLongW(HWND hwnd, int index, LONG value) {
    if (index >= 0) {
        auto c = ClassOf(hwnd);
        if (!c || size_t(index) + sizeof(LONG) > c->classExtra.size()) {
            SetLastError(ERROR_INVALID_INDEX);
            return 0;
        }
        DWORD old;
        std::memcpy(&old, c->classExtra.data() + index, sizeof old);
        std::memcpy(c->classExtra.data() + index, &value, sizeof value);
        return old;
    }
    return DWORD(SetClassLongPtrW(hwnd, index, value));
}
