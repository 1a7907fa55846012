// The page view: the child window that fills the main window's client area and shows the page on
// its workspace. A left click on the sheet sets the insertion point, places the stamp chosen from
// the Stamps menu, or selects the placed stamp under it; the selected stamp's tracker moves and
// sizes it, the arrow keys move it (Shift by ten), Delete removes it, and Enter places the chosen
// stamp at the insertion point. Placed stamps show only within the sheet. The page keeps its places
// in sheet units (app/page/sheet_units.h); the view shows the sheet as large as the window allows.
#pragma once

#include "platform/kernel/wintypes.h"

namespace host {

class CPageDocument;

extern const wchar_t kPageViewClass[];
// The page view's control id in the window that holds it.
constexpr int kPageViewId = 100;
// The notification code of the WM_COMMAND the view sends its parent after every change of its page.
constexpr WORD kPageChanged = 1;

bool RegisterPageView(HINSTANCE instance);
HWND CreatePageView(HWND parent, int id);

// The insertion point as shown, in client coordinates; false while the user has not clicked on the
// sheet.
bool PageInsertionPoint(HWND pageView, POINT* point);
// The sheet's rectangle in the view's client coordinates.
RECT PageSheetRect(HWND pageView);
// How many times the view made its fitted picture of the page's image (once per image and size).
unsigned PagePicturesMade(HWND pageView);
// Paints the sheet as the page holds it (white, its image, its stamps) shown at `sheet`, without the
// selection or the insertion mark: what the view shows and what File > Export writes.
void PaintSheet(HWND pageView, HDC dc, const RECT& sheet);
// Where an image of that size lies on the sheet: as large as fits, its proportions kept, centred.
RECT ImageRectOnSheet(const RECT& sheet, int width, int height);
// What the view shows; it lives as long as the view. NULL for any other window.
CPageDocument* PageDocumentOf(HWND pageView);
// The page view a frame holds as its child kPageViewId.
HWND PageViewOf(HWND frame);

} // namespace host
