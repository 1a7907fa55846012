// File > Export as PDF: the page as a PDF document of one sheet, the sheet's size in points. The
// image goes in at its own resolution, image stamps with their masks as soft masks, and text stamps
// as real text in their font, so a reader can search and copy it.
#pragma once

#include "platform/kernel/wintypes.h"

#include <string>

namespace host {

// An A4 sheet in points.
constexpr double kSheetWidthPoints = 595.2756;
constexpr double kSheetHeightPoints = 841.8898;

// The page as PDF bytes; false when the page has no sheet or cairo cannot make the document.
bool RenderPagePdf(HWND pageView, std::string* bytes);
// Writes the PDF atomically: a file already there stays whole unless the new one is complete.
bool ExportPagePdf(HWND pageView, const std::wstring& path);

} // namespace host
