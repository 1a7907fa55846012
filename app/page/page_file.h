// The host's own page file: the page's image, if it has one, and its stamps with their positions.
//
// An archive of the framework's kind: the signature string "DODezOzi Host Page\n", the version
// DWORD 2, the image (a DWORD byte count, 0 for none, then the packed device-independent bitmap),
// the stamp count (DWORD), then per stamp its type code (as in the stamp file), its rectangle in
// sheet units (four LONGs) and the stamp object's own payload; a text stamp's payload is followed by
// its text as shown, since its date and time are those of the moment it was placed, not of each
// opening. A file of version 1, whose rectangles are the pixels of the window it was shown in, reads
// too; a later version is refused.
#pragma once

#include "app/page/page_document.h"

#include <string>

namespace host {

inline constexpr const wchar_t* kPageFileSignature = L"DODezOzi Host Page\n";
inline constexpr const wchar_t* kPageFileExtension = L".dodpage";
// Larger files are refused before anything is read: a page never comes near it.
inline constexpr size_t kMaxPageFileBytes = 512u << 20;

// Every edge of a placed stamp lies within this distance of the sheet's origin. A sheet is a few
// thousand units across and a stamp placed partly off it stays near it; an edge beyond this is
// forged or damaged, and the drawing code need not meet coordinates near the ends of int's range.
inline constexpr LONG kMaxStampReach = 1 << 20;

// Why a page file was refused, for telling the user.
enum class PageFault { None, Unreadable, StampOffSheet };

// Writes the page atomically: the previous file stays whole until the new one is complete.
bool WritePageFile(const CPageDocument& page, const std::wstring& path);
// Reads a page file; false (content untouched, `fault` saying why) when it cannot be opened, is not a
// page file, is damaged anywhere, or places a stamp far off the sheet or inside out.
bool ReadPageFile(const std::wstring& path, PageContent* content, PageFault* fault = nullptr);

} // namespace host
