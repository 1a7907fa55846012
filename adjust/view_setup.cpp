/*
 * Prepares the two thumbnail buttons of an adjustment dialog and later supplies the sample with
 * its picture. SetUpThumbView needs the dialog's controls to exist, since it looks both up by
 * identifier before attaching them to the view. AnswerSampleRequest then serves one request at a
 * time and leaves the choice of effect to the caller's make.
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

BOOL AnswerSampleRequest(CThumbView& view, UINT nSample, const RECT* pRect,
                         const std::function<std::unique_ptr<PViz>(const RECT*)>& make) {
    // Tested before make runs: a maker that gives null for an empty rectangle, as CopyImageBlock
    // does, would otherwise turn this case into a failure.
    if (pRect && ::IsRectEmpty(pRect)) {
        view.SetImage(nSample, nullptr, FALSE, FALSE);
        return TRUE;
    }
    std::unique_ptr<PViz> sample = make(pRect);
    if (!sample)
        return FALSE;
    // The block dies with the local pointer on return, so the view cannot go on using this
    // address.
    view.SetImage(nSample, sample.get(), TRUE, FALSE);
    return TRUE;
}
