// CThumbView pairs the two thumbnail buttons of an adjustment dialog: the original, always fitted,
// carrying a marker for the part of the image the sample shows; and the sample, zoomed and scrollable
// in block-image mode. Zooming or dragging the sample moves the marker; dragging the marker scrolls
// the sample. The view is not a window: it talks to the buttons, which it tells apart by their
// control ids, and lets what it does not handle go on to the dialog.
#pragma once

#include "thumb/thumbbutton.h"

class CThumbView : public CObject {
    DECLARE_DYNAMIC(CThumbView)
public:
    CThumbView();
    ~CThumbView() override;

    // Attaches the buttons to two existing dialog controls; either may be NULL. Both are laid out for
    // the original control's client size.
    virtual void SetButtons(HWND hOriginal, HWND hSample);
    virtual void SetImage(UINT nID, PViz* pImage, BOOL bCopy, BOOL bRedraw);
    virtual void EnableBlockImage(UINT nID, BOOL bEnable);
    // Puts the sample back into fit mode and removes the marker; bFit has no effect.
    virtual void LetSampleFitInWindow(BOOL bFit);
    virtual CThumbButton* GetButton(UINT nID);

    // The buttons' notifications come here first; non-zero means handled.
    LRESULT TmbBtnCallbackProc(CThumbButton* pButton, UINT nCode, LPARAM lParam);

    CThumbButton m_btnOriginal;
    CThumbButton m_btnSample;

private:
    BOOL IsButton(const CThumbButton& button, UINT nID) const;
    // Scrolls the sample so that its visible block is centred on an image of that size.
    void CentreSample(int width, int height);
    // The sample's visible block, within the image.
    CRect SampleBlock();
    CRect ClipToSample(const RECT& rc);
    void MakeRoomForLabel();
};
