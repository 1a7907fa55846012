// The stamps: text stamps and image stamps, with or without a mask. They are what the stamp file
// holds, each written and read back by its own Serialize.
#pragma once

#include "hostlib/annot/uao.h"

// A text stamp: m_strRawText as typed, with "%d" and "%t" placeholders for the current date and
// time; m_strText the display text that FormatText makes from it.
class CUAOTextStamp : public CUAO {
    DECLARE_DYNAMIC(CUAOTextStamp)
public:
    CUAOTextStamp();
    CUAOTextStamp(LOGFONTW* pLogFont, CString* pText, DWORD crText, DWORD dwExtra)
        : m_strRawText(*pText), m_dwExtra(dwExtra) {
        m_lf = *pLogFont;
        m_crText = crText;
        m_nType = UAO_KIND_TEXTSTAMP;
    }
    CUAOTextStamp(const CUAOTextStamp& src)
        : CUAO(src), m_bAutoSize(src.m_bAutoSize), m_strRawText(src.m_strRawText), m_strText(src.m_strText),
          m_dwExtra(src.m_dwExtra) {}
    CUAOTextStamp& operator=(const CUAOTextStamp& src);
    ~CUAOTextStamp() override = default;

    void Serialize(CArchive& ar) override;
    CUAORectTracker* MakeTracker(CWnd* pWnd) override;
    void Draw(CDC* pDC, PViz* pImage) override;
    BOOL AskCapability(int) override { return FALSE; }

    // Expands the placeholders with the current date and time in the user's locale style. The
    // argument tells where the text is shown (0 the editor, 1 a stored stamp); both show the same
    // expansion, so a stamp looks in the list as it did in the editor.
    void FormatText(int nMode);
    void SetText(const wchar_t* lpszText) {
        m_strRawText = lpszText;
        FormatText(0);
    }
    void GetRawText(CString& str) { str = m_strRawText; }
    void GetText(CString& str) { str = m_strText; }

    BOOL m_bAutoSize = TRUE; // Draw sizes m_rcPos to the text, keeping its top-left corner
    CString m_strRawText;
    CString m_strText;
    DWORD m_dwExtra = 0;
};

// An image stamp without a mask. Kept for stamp files that hold such records.
class CUAOBmpStamp : public CUAO {
    DECLARE_DYNAMIC(CUAOBmpStamp)
public:
    CUAOBmpStamp();
    // The copy owns a duplicate of the source's image block.
    CUAOBmpStamp(const CUAOBmpStamp& src);
    CUAOBmpStamp& operator=(const CUAOBmpStamp& src);
    ~CUAOBmpStamp() override;

    void Serialize(CArchive& ar) override;
    CUAORectTracker* MakeTracker(CWnd* pWnd) override;
    void Draw(CDC* pDC, PViz* pImage) override;

    CString m_strExtra;
    CString m_strFile; // the image file the stamp was made from
    CString m_strName; // the stamp's display name
    DWORD m_dwExtra = 0;
    HGLOBAL m_hDib = nullptr; // owned packed DIB
};

// An image stamp whose mask (8-bit grey; 255 shows the stamp, 0 the page) is optional.
class CUAOBmpStampWithMask : public CUAO {
    DECLARE_DYNAMIC(CUAOBmpStampWithMask)
public:
    CUAOBmpStampWithMask();
    // The copy owns duplicates of the source's image and mask blocks.
    CUAOBmpStampWithMask(const CUAOBmpStampWithMask& src);
    CUAOBmpStampWithMask& operator=(const CUAOBmpStampWithMask& src);
    ~CUAOBmpStampWithMask() override;

    void Serialize(CArchive& ar) override;
    CUAORectTracker* MakeTracker(CWnd* pWnd) override;
    void Draw(CDC* pDC, PViz* pImage) override;

    CString m_strExtra;
    CString m_strFile;
    CString m_strName;
    DWORD m_dwExtra = 0;
    HGLOBAL m_hMask = nullptr; // owned packed DIB
    HGLOBAL m_hDib = nullptr;  // owned packed DIB
};
