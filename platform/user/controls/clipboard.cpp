// The clipboard of this process: one owner window at a time opens it, and each format holds a
// global-memory block that the clipboard frees when it is emptied or the format is replaced.
#include "platform/kernel/memory/globalmem.h"
#include "platform/user/user.h"

#include <map>

namespace {

struct Clipboard {
    bool open = false;
    HWND opener = nullptr;
    HWND owner = nullptr;
    std::map<UINT, HANDLE> data;
};

Clipboard& clipboard() {
    static Clipboard c;
    return c;
}

void FreeAll(Clipboard& c) {
    for (auto& [format, block] : c.data)
        GlobalFree(block);
    c.data.clear();
}

} // namespace

BOOL OpenClipboard(HWND owner) {
    Clipboard& c = clipboard();
    if (c.open)
        return FALSE;
    c.open = true;
    c.opener = owner;
    return TRUE;
}

BOOL CloseClipboard() {
    Clipboard& c = clipboard();
    if (!c.open)
        return FALSE;
    c.open = false;
    c.opener = nullptr;
    return TRUE;
}

BOOL EmptyClipboard() {
    Clipboard& c = clipboard();
    if (!c.open)
        return FALSE;
    FreeAll(c);
    c.owner = c.opener;
    return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE data) {
    Clipboard& c = clipboard();
    if (!c.open || !data || GlobalSize(data) == 0)
        return nullptr;
    auto it = c.data.find(format);
    if (it != c.data.end() && it->second != data)
        GlobalFree(it->second);
    c.data[format] = data;
    return data;
}

HANDLE GetClipboardData(UINT format) {
    Clipboard& c = clipboard();
    if (!c.open)
        return nullptr;
    auto it = c.data.find(format);
    return it == c.data.end() ? nullptr : it->second;
}

BOOL IsClipboardFormatAvailable(UINT format) {
    return clipboard().data.count(format) != 0;
}

HWND GetClipboardOwner() {
    return clipboard().owner;
}
