/*
 * Turns the page or its selected stamp into PNG bytes for the clipboard, and clipboard data back
 * into the page's image. Copying renders off screen, encodes, then offers the bytes. Pasting takes
 * the first picture type present, PNG before JPEG, and hands it to ShowImageOnPage through a
 * temporary file; only when neither is there does it decode a list of file URIs and try those
 * files in turn. Both directions reach the page through the document of the given view.
 */
#include "app/page/page_clipboard.h"

#include "app/page/page_document.h"
#include "app/page/page_export.h"
#include "app/page/page_image.h"
#include "app/page/page_pixels.h"
#include "app/page/page_view.h"
#include "hostlib/annot/uao_stamps.h"
#include "platform/kernel/files/tempfiles.h"
#include "platform/kernel/text/textcodec.h"
#include "platform/present/png_encode.h"
#include "platform/windows.h"

#include <algorithm>
#include <cstdio>

namespace host {
namespace {

constexpr const char* kPng = "image/png";
constexpr const char* kJpeg = "image/jpeg";
constexpr const char* kUriList = "text/uri-list";

gdi::Surface RenderStamp(CUAO& stamp) {
    // The surface is as large as the stamp's rectangle. A 30 x 20 stamp at (100, 50) gets a 30 x
    // 20 surface and a viewport origin of (-100, -50), which puts its corner on pixel (0, 0).
    const CRect at = stamp.GetPos();
    if (at.Width() <= 0 || at.Height() <= 0)
        return gdi::Surface();
    return RenderOffScreen(at.Width(), at.Height(), [&](HDC dc) {
        RECT all{0, 0, at.Width(), at.Height()};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        // The stamp draws itself where it sits on the page; the origin moves it to the bitmap's corner.
        SetViewportOrgEx(dc, -at.left, -at.top, nullptr);
        // At the sheet's own size, as the exported page draws it; the stamp keeps its rectangle.
        auto* text = dynamic_cast<CUAOTextStamp*>(&stamp);
        // This is the live stamp of the page, not a copy, so the flag is remembered here and put
        // back after drawing.
        const BOOL autoSize = text ? text->m_bAutoSize : FALSE;
        if (text)
            text->m_bAutoSize = FALSE;
        CDC wrapper;
        wrapper.Attach(dc);
        stamp.Draw(&wrapper, nullptr);
        // The wrapper only borrows the dc; if it were still attached, its destructor would delete
        // a dc that belongs to RenderOffScreen.
        wrapper.Detach();
        if (text)
            text->m_bAutoSize = autoSize;
        SetViewportOrgEx(dc, 0, 0, nullptr);
    });
}

bool Holds(const std::vector<std::string>& types, const char* type) {
    return std::find(types.begin(), types.end(), type) != types.end();
}

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The image bytes through a private temporary file, since the image library opens files.
bool ShowImageBytes(HWND pageView, const std::string& bytes, const wchar_t* extension) {
    wchar_t folder[MAX_PATH] = {};
    if (!GetTempPathW(MAX_PATH, folder))
        return false;
    const std::wstring path = std::wstring(folder) + L"pasted" + extension;
    const bool shown = kernel::ReplaceFileAtomically(path, bytes) && ShowImageOnPage(pageView, path.c_str());
    // Runs after a failure too, so that the pasted picture does not stay behind in the temporary
    // folder.
    std::remove(kernel::ToUtf8(path).c_str());
    return shown;
}

} // namespace

std::vector<std::string> FilesOfUriList(const std::string& list) {
    std::vector<std::string> files;
    size_t start = 0;
    while (start < list.size()) {
        size_t end = list.find('\n', start);
        // A last line without a newline runs to the end of the list; start then passes the size
        // and the loop stops.
        if (end == std::string::npos)
            end = list.size();
        std::string line = list.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // "file:///path" or "file://localhost/path"; a comment line starts with '#'.
        std::string rest;
        if (line.starts_with("file:///"))
            rest = line.substr(7);
        else if (line.starts_with("file://localhost/"))
            rest = line.substr(16);
        else
            continue;
        std::string path;
        bool valid = true;
        for (size_t i = 0; i < rest.size(); ++i) {
            if (rest[i] != '%') {
                path += rest[i];
                continue;
            }
            // Both digits must lie inside the string, so a trailing "%4" gives -1 for high, and
            // low is then not looked up at all.
            const int high = i + 2 < rest.size() ? HexValue(rest[i + 1]) : -1;
            const int low = high >= 0 ? HexValue(rest[i + 2]) : -1;
            if (low < 0 || (high == 0 && low == 0)) {
                valid = false; // a malformed escape, or a NUL that no file name holds
                break;
            }
            path += char(high * 16 + low);
            i += 2;
        }
        if (valid)
            files.push_back(path);
    }
    return files;
}

bool PagePictureForClipboard(HWND pageView, std::string* png) {
    CPageDocument* document = PageDocumentOf(pageView);
    if (!document)
        return false;
    if (CUAO* stamp =
            document->Selected() != CPageDocument::kNone ? document->Stamp(document->Selected()) : nullptr)
        return present::EncodePng(RenderStamp(*stamp), png);
    return present::EncodePng(RenderPage(pageView), png);
}

bool CopyToClipboard(HWND pageView, present::DesktopClipboard& clipboard) {
    std::string png;
    // The clipboard is offered something only once the PNG exists, so a failed copy makes no
    // offer.
    return PagePictureForClipboard(pageView, &png) && clipboard.Offer({{kPng, std::move(png)}});
}

bool ClipboardHasPicture(present::DesktopClipboard& clipboard) {
    const std::vector<std::string> types = clipboard.Types();
    return Holds(types, kPng) || Holds(types, kJpeg) || Holds(types, kUriList);
}

bool PasteFromClipboard(HWND pageView, present::DesktopClipboard& clipboard, std::wstring* what) {
    const std::vector<std::string> types = clipboard.Types();
    std::string bytes;
    for (auto [type, extension] : {std::pair{kPng, L".png"}, std::pair{kJpeg, L".jpg"}}) {
        if (!Holds(types, type))
            continue;
        // A picture type that is present but does not open ends the paste: `what` names that type,
        // and neither the next type nor the file list is tried.
        if (clipboard.Fetch(type, &bytes) && ShowImageBytes(pageView, bytes, extension))
            return true;
        *what = kernel::FromUtf8(std::string("the clipboard's ") + type);
        return false;
    }
    if (!Holds(types, kUriList) || !clipboard.Fetch(kUriList, &bytes)) {
        *what = L"the clipboard";
        return false;
    }
    const std::vector<std::string> files = FilesOfUriList(bytes);
    // The first file that opens becomes the image and the rest are ignored. If none opens, the
    // message names the first one.
    for (const std::string& file : files)
        if (ShowImageOnPage(pageView, kernel::FromUtf8(file).c_str()))
            return true;
    *what = files.empty() ? std::wstring(L"the clipboard's file list") : kernel::FromUtf8(files.front());
    return false;
}

} // namespace host
