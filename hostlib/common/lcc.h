// The host's common services: texts by key from the host text file, the host's message box, the
// per-user folders and settings file, and small file and bitmap helpers. Every operation takes wide
// strings and returns a 32-bit integer; buffers are the callers' fixed 520-character text buffers.
#pragma once

#include "platform/kernel/wintypes.h"

#include <string>
#include <string_view>

// Size in characters, terminator included, of the text and path buffers the callers pass.
constexpr int LCC_TEXT_CHARS = 520;

// Codes of the folder and file queries.
constexpr int LCC_PATH_USERDATA = 1;     // LCC_GetLCFilePath: the per-user data folder
constexpr int LCC_FILE_SETTINGS_INI = 3; // LCC_GetLCINIFileName: the host's settings file

// Writes the text stored under key in section of the host text file into buffer, zero-terminated,
// and returns its length. A key or file that is missing writes an empty text (so a caller's built-in
// fallback applies). bufferChars is the buffer's size in characters; 0 means LCC_TEXT_CHARS. A
// longer text is cut to bufferChars - 1 characters.
int LCC_LoadStringFromFile(LPWSTR buffer, LPCWSTR section, LPCWSTR key, int bufferChars);

// Shows text in a modal message box captioned with the host's title ("AFX_IDS_APP_TITLE" in section
// "ComClass"). style takes the platform's MB_ values; without an owner the box is task-modal, so the
// dialog that asked for it takes no input until it closes. helpContext is accepted and not used.
// Returns the button pressed, or 0 when no box can be shown.
int LCC_LCAfxMessageBox(LPCWSTR text, UINT style, UINT helpContext, HWND owner);

// Nonzero when path names an existing regular file (or a link to one); a folder is not a file.
BOOL LCC_IsFileExist(LPCWSTR path, int reserved);

// For LCC_PATH_USERDATA writes the per-user data folder, $XDG_DATA_HOME/<app> or
// ~/.local/share/<app>, without a trailing separator, into a buffer of LCC_TEXT_CHARS characters,
// creating the folder (mode 0700) when it is missing. On failure the buffer holds an empty text.
BOOL LCC_GetLCFilePath(int code, LPWSTR buffer);

// For LCC_FILE_SETTINGS_INI writes the settings file's path, $XDG_CONFIG_HOME/<app>/<app>.ini or
// ~/.config/<app>/<app>.ini, creating its folder (mode 0700). bufferBytes is the buffer's size in
// bytes; callers pass 1040 for their 520-character buffers, and since a wide character takes four
// bytes here that bounds the path to 259 characters, which can never overrun any caller's buffer.
BOOL LCC_GetLCINIFileName(int code, LPWSTR buffer, int bufferBytes);

// What LCC_DibInfo reports about a packed device-independent bitmap. The layout is fixed: four
// 32-bit words, width and height in the second and third.
struct LCCDIBINFO {
    DWORD dwBitCount;   // bits per pixel
    LONG lWidth;        // width in pixels
    LONG lHeight;       // height in pixels, positive also for top-down bitmaps
    DWORD dwColorsUsed; // entries of the colour table that follows the header
};
static_assert(sizeof(LCCDIBINFO) == 16);

// Fills info from the bitmap header of the packed DIB in dib. A handle that is not a live block, a
// block too small for its header, or a header with no pixels gives FALSE and an all-zero record.
BOOL LCC_DibInfo(HGLOBAL dib, LCCDIBINFO* info);

// Replaces the extension of the file name at the end of path, in place, by ext (given with or without
// its dot); a name without an extension gets one. The extension is what follows the last dot of the
// last path element (after '/' or '\'); a leading dot, as in ".profile", belongs to the name. A
// result that would not fit LCC_TEXT_CHARS characters leaves path unchanged and returns FALSE.
BOOL LCC_ReplaceFileExt(LPWSTR path, LPCWSTR ext);

// The size at which a width x height bitmap is shown in box: scaled down to fit, keeping its aspect
// ratio (rounded to the nearest pixel, at least 1), or its own size when it already fits: a small
// image is never enlarged. Zero or negative sizes, or an empty box, give (0, 0) and FALSE.
BOOL LCC_GetBmpRectSize(SIZE* size, int width, int height, const RECT* box, int reserved);
inline BOOL LCC_GetBmpRectSize(SIZE* size, int width, int height, const RECT& box, int reserved) {
    return LCC_GetBmpRectSize(size, width, height, &box, reserved);
}

namespace lcc {

// The name of the host's per-user folders and settings file, "DODezOzi" unless the host sets
// another. A name that is empty, holds a separator or is "." or ".." is refused.
std::wstring ApplicationName();
bool SetApplicationName(std::wstring_view name);

// The host text file: $DOD_TEXTS_FILE when set, else data/texts.ini in the executable's folder.
std::string TextsFilePath();

// The function that shows message boxes, with the platform's MessageBoxW signature. The platform's
// own is the default; tests and hosts may put another in place. Returns the previous one.
using MessageBoxFunction = int (*)(HWND owner, LPCWSTR text, LPCWSTR caption, UINT style);
MessageBoxFunction SetMessageBoxFunction(MessageBoxFunction function);

} // namespace lcc
