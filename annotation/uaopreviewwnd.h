// CUAOPreviewWnd: the control of window class "UAOPrevw" that shows one annotation object. Dialogs
// place it through their templates and hand it the object with the data message; the control keeps
// its own copy of every kind it knows, so the sender may change or delete its object at once.
#pragma once

#include "annotation/uao.h"
#include "hostlib/annot/uao_text.h"

// The window class and its one message: wParam 0, lParam a const CUAO* or NULL; the result is 0.
inline constexpr const wchar_t* kPreviewWndClass = L"UAOPrevw";
inline constexpr UINT WM_UAOPREVIEW_SETDATA = 0x400;

class CUAOPreviewWnd : public CWnd {
public:
    CUAOPreviewWnd();
    ~CUAOPreviewWnd() override;

    // Registers the global class with this instance; FALSE when that fails or the class exists.
    static BOOL RegisterWndClass(HINSTANCE hInstance);

    // The object shown: one of the members below, the sender's object for kinds without a member,
    // or NULL for nothing.
    CUAO* m_pUAO = nullptr;
    CUAOMark m_uaoMark;
    CUAOLine m_uaoLine;
    CUAOStroke m_uaoStroke;
    CUAOSticker m_uaoSticker;
    CUAOTextStamp m_uaoTextStamp;
    CUAOBmpStampWithMask m_uaoStampWithMask;
    CUAOText m_uaoText;
    CUAOVText m_uaoVText;

protected:
    afx_msg LRESULT OnSetData(WPARAM wParam, LPARAM lParam);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    void PostNcDestroy() override;
    DECLARE_MESSAGE_MAP()

private:
    void TakeCopy(const CUAO* pSource);
    void MeasureTextStamp();
    void PaintImageStamp(CDC& dc, int cw, int ch);
    void PaintScaled(CDC& dc, int cw, int ch);
};
