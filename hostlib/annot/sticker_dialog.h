// The sticker note dialog: the note it edits, with its auto-adjust choice, and its three buttons.
#pragma once

#include "hostlib/annot/uao.h"
#include "platform/afx/controls/ctrl_basic.h"
#include "platform/afx/window/dialog.h"

class CDialogSticker : public CDialog {
public:
    // The dialog's template is the annotation library's own resource.
    static constexpr UINT IDD = 1100;

    explicit CDialogSticker(CWnd* pParent);
    CDialogSticker() : CDialogSticker(nullptr) {}
    ~CDialogSticker() override = default;

    BOOL GetAutoAdjust() { return m_sticker.m_bAutoAdjust; }
    void SetAutoAdjust(BOOL bAutoAdjust) { m_sticker.m_bAutoAdjust = bAutoAdjust; }

    CButton m_btnOK;
    CButton m_btnCancel;
    CButton m_btnColor;
    CUAOSticker m_sticker;
};
