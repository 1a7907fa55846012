// CAEDlg: the automatic enhancement dialog. It shows the image in an "Original" button, a zoomable
// preview of the enhanced image in a "Sample" button, and eight thumbnails enhanced at the levels
// 0.125 to 1.0. The variants are computed once when the dialog opens; the preview is computed on
// request for just the visible block, with the whole image as the reference. Clicking a variant (or
// moving with the arrow keys) chooses the level the sample shows and the caller applies.
#pragma once

#include "adjust/samples.h"
#include "hostlib/image/pviz.h"
#include "platform/afx/afx.h"
#include "resources/resource_ids.h"
#include "thumb/thumbview.h"

#include <memory>

class AFX_EXT_CLASS CAEDlg : public CDialog {
public:
    CAEDlg(PViz* pImage, CWnd* pParent);
    ~CAEDlg() override;

    BOOL DestroyWindow() override;
    // The preview of a block of the image (the whole image for NULL) at the chosen level. A block is
    // taken one pixel wider and taller than asked; only what lies inside the image is copied.
    std::unique_ptr<PViz> MakeSample(const RECT* pRect);
    // Chooses the level the sample shows (0 to 7); other values are ignored.
    void ChooseVariant(int nVariant);

    enum { IDD = IDD_AUTOENHANCE };
    RECT m_arcVariant[kVariantCount];
    PViz* m_apVariant[kVariantCount];
    PViz* m_pImage;
    CThumbView m_view;
    int m_nVariant;
    int m_cxThumb;
    int m_cyThumb;

protected:
    BOOL OnInitDialog() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnOK() override;
    void OnCancel() override;

    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    // The dialog's push buttons hold the focus; they pass the arrow keys on to move the choice,
    // where the dialog manager would move the focus.
    class CArrowKeysButton : public CButton {
    public:
        CAEDlg* m_pDialog = nullptr;

    protected:
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    };
    CArrowKeysButton m_btnOK, m_btnCancel;
    SIZE m_szVariantBox{0, 0};

    void StepVariant(UINT nVirtualKey);
    void MakeVariants();
    void FreeVariants();
    RECT ChoiceFrame(int nVariant) const;
};
