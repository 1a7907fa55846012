// Text annotations: horizontal text and vertical text, each editable in place through the
// annotation library's edit control, and the compact font record the text accepts.
#pragma once

#include "hostlib/annot/uao.h"

class CMyEdit;

// LOGFONTW in 16 bits: the first five fields unsigned 16-bit, the byte fields as there, the face name
// 32 UTF-16 code units.
struct WLOGFONT {
    WORD lfHeight;
    WORD lfWidth;
    WORD lfEscapement;
    WORD lfOrientation;
    WORD lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    WORD lfFaceName[LF_FACESIZE];
};

class CUAOText : public CUAO {
    DECLARE_DYNAMIC(CUAOText)
public:
    CUAOText() { m_nType = UAO_KIND_TEXT; }
    // A copy starts without an in-place editor.
    CUAOText(const CUAOText& src) : CUAO(src), m_strText(src.m_strText) {}
    // Copies the text; the target keeps its own editor, if it has one.
    CUAOText& operator=(const CUAOText& src);
    ~CUAOText() override;

    BOOL HasTextEdit() override { return m_pEdit != nullptr; }
    void SetPos(LPRECT lpRect) override;
    CUAORectTracker* MakeTracker(CWnd* pWnd) override;
    // Ending the tracking ends the in-place editing, keeping what was typed.
    void RemoveTracker(CWnd* pWnd) override;
    // Takes the editor's text and closes it.
    void ToEdit(CDC* pDC) override;
    // Opens the in-place editor over m_rcPos in the DC's window.
    void CreateTextEdit(CDC* pDC) override;
    void Draw(CDC* pDC, PViz* pImage) override;
    PViz* DrawToMask(int, PViz*) override { return nullptr; }
    // bit 0 of nFlags: ignore case.
    BOOL Find(const wchar_t* lpszText, int nFlags) override;
    BOOL AskCapability(int) override { return FALSE; }

    const CString GetText() { return m_strText; }
    void SetText(CString& str) { m_strText = str; }
    // The first n characters of the text (fewer when it ends before them).
    void SetText(wchar_t* lpszText, int n);
    void GetFont(LOGFONTW* pLogFont) { *pLogFont = m_lf; }
    void SetFont(LOGFONTW* pLogFont);
    // Widens the 16-bit fields without sign extension; the face name keeps at most 31 characters.
    void SetFont(WLOGFONT* pLogFont);
    BOOL HasEdit() { return m_pEdit != nullptr; }
    void RemoveEdit();

    CString m_strText;
    CMyEdit* m_pEdit = nullptr;

private:
    void RefreshEditor();
};

// Vertical text: columns from right to left, characters from top to bottom.
class CUAOVText : public CUAO {
    DECLARE_DYNAMIC(CUAOVText)
public:
    CUAOVText() { m_nType = UAO_KIND_VTEXT; }
    CUAOVText& operator=(const CUAOVText& src);
    ~CUAOVText() override;

    BOOL HasTextEdit() override { return m_pEdit != nullptr; }
    void SetPos(LPRECT lpRect) override { m_rcPos = *lpRect; }
    CUAORectTracker* MakeTracker(CWnd* pWnd) override;
    void RemoveTracker(CWnd*) override { RemoveEdit(); }
    void CreateTextEdit(CDC*) override {}
    void Draw(CDC* pDC, PViz* pImage) override;
    PViz* DrawToMask(int, PViz*) override { return nullptr; }
    BOOL Find(const wchar_t* lpszText, int nFlags) override;
    BOOL AskCapability(int) override { return FALSE; }

    const CString GetText() { return m_strText; }
    void GetFont(LOGFONTW* pLogFont) { *pLogFont = m_lf; }
    // Replaces the array's contents by the lines; returns their number.
    INT_PTR GetTextArray(CStringArray& arrLines) {
        arrLines.Copy(m_arrLines);
        return arrLines.GetSize();
    }
    // Sets the text and splits it into its lines.
    void SetText(const CString& str);
    void RemoveEdit();

    CString m_strText;
    CStringArray m_arrLines;
    CMyEdit* m_pEdit = nullptr;
    int m_nColumnGap = 4; // pixels between columns
};
