#include "app/menus/image_menu.h"

#include "adjust/aedlg.h"
#include "adjust/bcdlg.h"
#include "adjust/coloradj.h"
#include "adjust/samples.h"
#include "app/base/menu_bar.h"
#include "app/page/page_document.h"
#include "app/page/page_view.h"

namespace host {
namespace {

// After Edit, before the stamp library's menus.
constexpr int kImageBarPosition = 2;

// Each runs its dialog on the page's picture and returns the adjusted picture after OK, or NULL
// when there is nothing to apply. The dialog, with the copies it shows, is gone before the result is
// made, so that applying holds only the page's picture, the result and what the work needs.
using Adjustment = std::unique_ptr<PViz> (*)(CWnd* pOwner, PViz* pImage);

std::unique_ptr<PViz> AutoEnhance(CWnd* pOwner, PViz* pImage) {
    int variant = 0;
    {
        CAEDlg dlg(pImage, pOwner);
        if (dlg.DoModal() != IDOK)
            return nullptr;
        variant = dlg.m_nVariant;
    }
    auto next = std::make_unique<PViz>(*pImage);
    return ApplyEnhancement(pImage, next.get(), variant) ? std::move(next) : nullptr;
}

// The dialog itself computes the result (its tables belong to it); it lets go of its copies when its
// window goes, before that.
std::unique_ptr<PViz> BrightContrast(CWnd* pOwner, PViz* pImage) {
    CBCDlg dlg(pImage, pOwner);
    if (dlg.DoModal() != IDOK || (dlg.m_anBright[3] == 0 && dlg.m_anContrast[3] == 0))
        return nullptr;
    auto next = std::make_unique<PViz>();
    return dlg.xDoEffectInto(pImage, next.get()) ? std::move(next) : nullptr;
}

std::unique_ptr<PViz> ColourAdjust(CWnd* pOwner, PViz* pImage) {
    short red = 0, green = 0, blue = 0;
    {
        CColorAdj dlg(pImage, pOwner);
        if (dlg.DoModal() != IDOK || (dlg.m_nRed == 0 && dlg.m_nGreen == 0 && dlg.m_nBlue == 0))
            return nullptr;
        red = dlg.m_nRed;
        green = dlg.m_nGreen;
        blue = dlg.m_nBlue;
    }
    auto next = std::make_unique<PViz>(*pImage);
    return ApplyTint(next.get(), red, green, blue) ? std::move(next) : nullptr;
}

Adjustment AdjustmentFor(UINT id) {
    switch (id) {
    case ID_IMAGE_AUTO_ENHANCE:
        return AutoEnhance;
    case ID_IMAGE_BRIGHT_CONTRAST:
        return BrightContrast;
    case ID_IMAGE_COLOUR_ADJUST:
        return ColourAdjust;
    }
    return nullptr;
}

} // namespace

bool InstallImageMenu(HWND mainWindow) {
    HMENU popup = CreatePopupMenu();
    if (!popup)
        return false;
    AppendMenuW(popup, MF_STRING, ID_IMAGE_AUTO_ENHANCE, L"&Auto Enhance...");
    AppendMenuW(popup, MF_STRING, ID_IMAGE_BRIGHT_CONTRAST, L"&Brightness/Contrast...");
    AppendMenuW(popup, MF_STRING, ID_IMAGE_COLOUR_ADJUST, L"&Color Adjustment...");
    if (!AddBarPopup(mainWindow, popup, L"&Image", kImageBarPosition)) {
        DestroyMenu(popup);
        return false;
    }
    return true;
}

void UpdateImageMenu(HWND mainWindow, HWND pageView) {
    HMENU popup = FindBarPopup(mainWindow, L"&Image");
    CPageDocument* document = PageDocumentOf(pageView);
    const UINT state = MF_BYCOMMAND | (document && document->Image() ? MF_ENABLED : MF_GRAYED);
    for (UINT id : {ID_IMAGE_AUTO_ENHANCE, ID_IMAGE_BRIGHT_CONTRAST, ID_IMAGE_COLOUR_ADJUST})
        EnableMenuItem(popup, id, state);
}

bool OnImageCommand(HWND mainWindow, HWND pageView, UINT id) {
    Adjustment adjust = AdjustmentFor(id);
    CPageDocument* document = PageDocumentOf(pageView);
    if (!adjust || !document)
        return adjust != nullptr;
    // The items are greyed without an image; a command that comes all the same does nothing.
    PViz* image = document->Image();
    if (!image)
        return true;
    // The document records the new picture for Edit > Undo.
    if (std::unique_ptr<PViz> next = adjust(CWnd::FromHandle(mainWindow), image))
        document->SetImage(std::move(next));
    return true;
}

} // namespace host
