// The drawing object's font: made from the complete LOGFONT the display reports for a face, so that
// a face's own charset and pitch come with it, at the height and weight asked for.
#include "thumb/drawthumb.h"

#include "frame/dialog_texts.h"
#include "hostlib/common/lcc.h"

#include <cwchar>

namespace {

// LOGFONT holds 31 characters of a face name and its terminator; a longer name is cut there.
constexpr size_t kFaceChars = 33;

int CALLBACK KeepFirstFont(const LOGFONTW* lf, const TEXTMETRICW*, DWORD, LPARAM lParam) {
    *reinterpret_cast<LOGFONTW*>(lParam) = *lf;
    return 0; // the first one is enough
}

} // namespace

void CDrawThumb::CreateDisplayFont(CFont* pFont, int nHeight, int nWeight, LPCWSTR lpszFace) {
    wchar_t face[kFaceChars] = {};
    if (lpszFace)
        std::wcsncpy(face, lpszFace, LF_FACESIZE - 1);
    LOGFONTW lf{};
    if (HDC ic = ::CreateIC(L"DISPLAY", nullptr, nullptr, nullptr)) {
        ::EnumFontFamilies(ic, face, KeepFirstFont, reinterpret_cast<LPARAM>(&lf));
        ::DeleteDC(ic);
    }
    lf.lfHeight = nHeight;
    lf.lfWidth = 0;
    lf.lfWeight = nWeight;
    pFont->DeleteObject();
    pFont->CreateFontIndirect(&lf);
}

void CDrawThumb::MeasureTextHeight() {
    m_nTextHeight = 0;
    HDC screen = ::GetDC(nullptr);
    if (!screen)
        return;
    HGDIOBJ previous = ::SelectObject(screen, m_font.GetSafeHandle());
    TEXTMETRICW tm{};
    if (::GetTextMetrics(screen, &tm))
        m_nTextHeight = tm.tmHeight;
    ::SelectObject(screen, previous);
    ::ReleaseDC(nullptr, screen);
}

void CDrawThumb::SetFont(CFont* pFont) {
    LOGFONTW lf{};
    if (!pFont || !pFont->GetLogFont(&lf))
        return;
    m_font.DeleteObject();
    CreateDisplayFont(&m_font, lf.lfHeight, lf.lfWeight, lf.lfFaceName);
    MeasureTextHeight();
}

// The callers expect an ordinary upright face of the size asked for, so the weight is normal.
void CDrawThumb::SetFontFace(LPCWSTR lpszFace, int nSize) {
    m_font.DeleteObject();
    CreateDisplayFont(&m_font, -nSize, FW_NORMAL, lpszFace);
    MeasureTextHeight();
}

CFont* CDrawThumb::GetFont() {
    return &m_font;
}

void CDrawThumb::CreateConstructorFont() {
    wchar_t face[LCC_TEXT_CHARS] = {};
    LCC_LoadStringFromFile(face, kTextSection, L"IDS_SANSSERIFFONT", 0);
    CFont probe;
    if (!probe.CreateFont(12, 6, 0, 0, 500, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_STRING_PRECIS,
                          CLIP_CHARACTER_PRECIS, DEFAULT_QUALITY, 0, face)) {
        SetFontFace(L"Ms Sans Serif", 7);
        return;
    }
    LOGFONTW lf{};
    probe.GetLogFont(&lf);
    SetFontFace(lf.lfFaceName, lf.lfHeight);
    probe.DeleteObject();
}
