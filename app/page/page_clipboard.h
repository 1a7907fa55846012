// The page on the desktop's clipboard: Copy offers the page as Export as PNG draws it (the sheet at
// its own size, without the selection), or the selected stamp alone, as image/png; Paste takes image/png, image/jpeg or a text/uri-list naming an image file as the
// page's image, undoably.
#pragma once

#include "platform/kernel/wintypes.h"
#include "platform/present/desktop_clipboard.h"

#include <string>
#include <vector>

namespace host {

// The selected stamp drawn alone on white at its size on the sheet, or the whole sheet, as a PNG
// file's bytes; false when there is nothing to draw.
bool PagePictureForClipboard(HWND pageView, std::string* png);
bool CopyToClipboard(HWND pageView, present::DesktopClipboard& clipboard);

// Whether the clipboard holds a type Paste takes.
bool ClipboardHasPicture(present::DesktopClipboard& clipboard);
// Puts the clipboard's picture on the page. False when it holds none or it does not open; `what`
// then names what could not be opened (a file, or the type of the data), for the message.
bool PasteFromClipboard(HWND pageView, present::DesktopClipboard& clipboard, std::wstring* what);

// The local files a text/uri-list names, in order; other schemes and comments are left out.
std::vector<std::string> FilesOfUriList(const std::string& list);

} // namespace host
