#include "app/menus/image_menu.h"

#include "adjust/aedlg.h"
#include "adjust/bcdlg.h"
#include "adjust/coloradj.h"
#include "adjust/samples.h"
#include "app/base/menu_bar.h"
#include "app/page/page_document.h"
#include "app/page/page_view.h"
#include "app/samples/thumb_photo.h"

namespace host {
namespace {

// After Edit, before the stamp library's menus.
constexpr int kImageBarPosition = 2;

// Each runs its dialog on the page's picture and returns the adjusted picture after OK, or NULL
// when there is nothing to apply.
using Adjustment = std::unique_ptr<PViz> (*)(CWnd* pOwner, PViz* pImage);

std::unique_ptr<PViz> AutoEnhance(CWnd* pOwner, PViz* pImage) {
    CAEDlg dlg(pImage, pOwner);
    if (dlg.DoModal() != IDOK)
        return nullptr;
    auto next = std::make_unique<PViz>(*pImage);
    return ApplyEnhancement(pImage, next.get(), dlg.m_nVariant) ? std::move(next) : nullptr;
}

std::unique_ptr<PViz> BrightContrast(CWnd* pOwner, PViz* pImage) {
    CBCDlg dlg(pImage, pOwner);
    if (dlg.DoModal() != IDOK || (dlg.m_anBright[3] == 0 && dlg.m_anContrast[3] == 0))
        return nullptr;
    auto next = std::make_unique<PViz>();
    return dlg.xDoEffectInto(pImage, next.get()) ? std::move(next) : nullptr;
}

std::unique_ptr<PViz> ColourAdjust(CWnd* pOwner, PViz* pImage) {
    CColorAdj dlg(pImage, pOwner);
    if (dlg.DoModal() != IDOK || (dlg.m_nRed == 0 && dlg.m_nGreen == 0 && dlg.m_nBlue == 0))
        return nullptr;
    auto next = std::make_unique<PViz>(*pImage);
    return ApplyTint(next.get(), dlg.m_nRed, dlg.m_nGreen, dlg.m_nBlue) ? std::move(next) : nullptr;
}

// A page without an image offers a generated photo, so that the menu always has a picture to adjust.
PViz* GeneratedPicture() {
    static std::unique_ptr<PViz> photo = GeneratePhoto(1600, 1200);
    return photo.get();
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
    AppendMenuW(popup, MF_STRING, ID_IMAGE_COLOUR_ADJUST, L"&Colour Adjustment...");
    if (!AddBarPopup(mainWindow, popup, L"&Image", kImageBarPosition)) {
        DestroyMenu(popup);
        return false;
    }
    return true;
}

bool OnImageCommand(HWND mainWindow, HWND pageView, UINT id) {
    Adjustment adjust = AdjustmentFor(id);
    CPageDocument* document = PageDocumentOf(pageView);
    if (!adjust || !document)
        return adjust != nullptr;
    PViz* image = document->Image() ? document->Image() : GeneratedPicture();
    if (!image)
        return true;
    // The document records the new picture for Edit > Undo.
    if (std::unique_ptr<PViz> next = adjust(CWnd::FromHandle(mainWindow), image))
        document->SetImage(std::move(next));
    return true;
}

} // namespace host
