/*
 * Keeps the current clipboard pointer in a file-local global; replacing it deletes nothing.
 */
#include "platform/present/desktop_clipboard.h"

namespace present {
namespace {

DesktopClipboard* g_clipboard = nullptr;

} // namespace

void SetDesktopClipboard(DesktopClipboard* clipboard) {
    g_clipboard = clipboard;
}

DesktopClipboard* GetDesktopClipboard() {
    return g_clipboard;
}

} // namespace present
