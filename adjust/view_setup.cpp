/*
 * Readies a dialog's two picture buttons: both controls are looked up before the view is touched,
 * their window handles go to the view, and images, cursors and zoom bitmaps are then set by
 * control ID.
 */
#include "adjust/view_setup.h"

void SetUpThumbView(CWnd* pDialog, CThumbView& view, UINT nOriginal, UINT nSample, PViz* pImage,
                    BOOL bDropSample) {
    CWnd* pOriginal = pDialog->GetDlgItem(int(nOriginal));
    CWnd* pSample = pDialog->GetDlgItem(int(nSample));
    if (!pOriginal || !pSample)
        return;
    view.SetButtons(pOriginal->m_hWnd, pSample->m_hWnd);
    view.EnableBlockImage(nSample, TRUE);
    view.SetImage(nOriginal, pImage, TRUE, TRUE);
    if (bDropSample)
        view.SetImage(nSample, nullptr, FALSE, TRUE);
    // A button the view does not return goes without cursors. The original gets the drag cursor in
    // two places, the sample in one.
    if (CThumbButton* pButton = view.GetButton(nOriginal))
        pButton->SetCursors(MAKEINTRESOURCEW(kThumbCursorZoom), MAKEINTRESOURCEW(kThumbCursorDrag),
                            MAKEINTRESOURCEW(kThumbCursorDrag), nullptr);
    if (CThumbButton* pButton = view.GetButton(nSample)) {
        pButton->SetCursors(MAKEINTRESOURCEW(kThumbCursorZoom), MAKEINTRESOURCEW(kThumbCursorDrag), nullptr,
                            nullptr);
        pButton->SetZoomBitmaps(MAKEINTRESOURCEW(kZoomInUp), MAKEINTRESOURCEW(kZoomOutUp),
                                MAKEINTRESOURCEW(kZoomInDown), MAKEINTRESOURCEW(kZoomOutDown));
    }
}
