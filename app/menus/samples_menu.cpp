// The Samples menu and the framework object that answers it on the host's main window.
#include "app/menus/samples_menu.h"

#include "app/page/page_document.h"
#include "app/page/page_view.h"
#include "app/samples/sample_dialog.h"
#include "app/samples/thumb_dialog.h"

#include <memory>

namespace host {
namespace {

// Subclasses the main window: the Samples command is the framework's, everything else goes on to
// the window's own procedure.
class CSamplesHook : public CWnd {
protected:
    afx_msg void OnSampleDialog() {
        CSampleDialog dialog(this);
        dialog.DoModal();
    }
    // The page's image when one is open; the dialog generates a photo otherwise.
    afx_msg void OnThumbDialog() {
        CPageDocument* document = PageDocumentOf(PageViewOf(m_hWnd));
        CThumbSampleDialog dialog(this, document ? document->Image() : nullptr);
        dialog.DoModal();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSamplesHook, CWnd)
ON_COMMAND(ID_SAMPLE_DIALOG, OnSampleDialog)
ON_COMMAND(ID_THUMB_DIALOG, OnThumbDialog)
END_MESSAGE_MAP()

std::unique_ptr<CSamplesHook>& Hook() {
    static std::unique_ptr<CSamplesHook> hook;
    return hook;
}

} // namespace

bool InstallSamplesMenu(HWND mainWindow) {
    if (Hook())
        return false;
    CMenu popup;
    if (!popup.CreatePopupMenu() || !popup.AppendMenu(MF_STRING, ID_SAMPLE_DIALOG, L"&Sample Dialog...") ||
        !popup.AppendMenu(MF_STRING, ID_THUMB_DIALOG, L"&Thumbnail View..."))
        return false;
    CMenu bar;
    HMENU existing = ::GetMenu(mainWindow);
    if (existing)
        bar.Attach(existing);
    else if (!bar.CreateMenu())
        return false;
    bar.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(popup.Detach()), L"S&amples");
    ::SetMenu(mainWindow, bar.Detach());
    ::DrawMenuBar(mainWindow);
    Hook() = std::make_unique<CSamplesHook>();
    return Hook()->SubclassWindow(mainWindow) != FALSE;
}

void RemoveSamplesMenu(HWND) {
    if (Hook() && Hook()->m_hWnd)
        Hook()->UnsubclassWindow();
    Hook().reset();
}

} // namespace host
