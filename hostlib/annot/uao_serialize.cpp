// The stamps' payloads in the stamp file. Each starts with a WORD version, so that a later layout
// can be told apart; a version this code does not know is refused rather than guessed at.
//
//   text stamp:  version, m_rcPos, m_crText, m_crColor, m_bAutoSize, m_dwExtra, the font's five
//                LONGs and eight bytes, its face name (string, at most 31 characters), m_strRawText;
//                the font's numbers are brought into a stamp's sizes as they are read
//   image stamp: version, m_strExtra, m_strFile, m_strName, m_dwExtra, m_rcPos, then the blocks:
//                the image alone, or for the masked stamp the mask and then the image (see dibblock.h)
//   stroke:      version, m_rcPos, m_crColor, m_nAttr1, then the points as a CPoint array
//
// Loading replaces what the object held; on any failure it throws and releases what it had read.
#include "hostlib/annot/dibblock.h"
#include "hostlib/annot/stamp_font.h"
#include "hostlib/annot/uao_stamps.h"

#include <algorithm>
#include <cwchar>
#include <utility>

namespace {

constexpr WORD kTextStampVersion = 1;
constexpr WORD kBmpStampVersion = 1;
constexpr WORD kStrokeVersion = 1;
constexpr int kFaceChars = LF_FACESIZE - 1;

void CheckVersion(CArchive& ar, WORD expected) {
    WORD version = 0;
    ar >> version;
    if (version != expected)
        AfxThrowArchiveException(CArchiveException::badSchema, ar.m_strFileName);
}

void StoreFont(CArchive& ar, const LOGFONTW& lf) {
    ar << static_cast<LONG>(lf.lfHeight) << static_cast<LONG>(lf.lfWidth)
       << static_cast<LONG>(lf.lfEscapement) << static_cast<LONG>(lf.lfOrientation)
       << static_cast<LONG>(lf.lfWeight);
    ar << lf.lfItalic << lf.lfUnderline << lf.lfStrikeOut << lf.lfCharSet << lf.lfOutPrecision
       << lf.lfClipPrecision << lf.lfQuality << lf.lfPitchAndFamily;
    CString face(lf.lfFaceName, static_cast<int>(std::wcslen(lf.lfFaceName)));
    ar << face;
}

void LoadFont(CArchive& ar, LOGFONTW& lf) {
    LONG values[5] = {};
    for (LONG& value : values)
        ar >> value;
    LOGFONTW font{};
    font.lfHeight = values[0];
    font.lfWidth = values[1];
    font.lfEscapement = values[2];
    font.lfOrientation = values[3];
    font.lfWeight = values[4];
    ar >> font.lfItalic >> font.lfUnderline >> font.lfStrikeOut >> font.lfCharSet >> font.lfOutPrecision >>
        font.lfClipPrecision >> font.lfQuality >> font.lfPitchAndFamily;
    CString face;
    ar >> face;
    if (face.GetLength() > kFaceChars)
        AfxThrowArchiveException(CArchiveException::badSchema, ar.m_strFileName);
    std::copy_n(face.GetString(), face.GetLength(), font.lfFaceName);
    annot::ClampStampFont(font);
    lf = font;
}

// Owns blocks read so far, so that a failure later in the record leaks none of them.
struct BlockGuard {
    HGLOBAL hBlock = nullptr;
    ~BlockGuard() { annot::FreeBlock(hBlock); }
    HGLOBAL Release() { return std::exchange(hBlock, nullptr); }
};

void StoreImageFields(CArchive& ar, const CString& extra, const CString& file, const CString& name,
                      DWORD dwExtra, const CRect& pos) {
    ar << kBmpStampVersion << extra << file << name << dwExtra << static_cast<const RECT&>(pos);
}

void LoadImageFields(CArchive& ar, CString& extra, CString& file, CString& name, DWORD& dwExtra, CRect& pos) {
    CheckVersion(ar, kBmpStampVersion);
    ar >> extra >> file >> name >> dwExtra >> static_cast<RECT&>(pos);
}

} // namespace

void CUAOTextStamp::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << kTextStampVersion << static_cast<const RECT&>(m_rcPos) << static_cast<DWORD>(m_crText)
           << static_cast<DWORD>(m_crColor) << static_cast<DWORD>(m_bAutoSize) << m_dwExtra;
        StoreFont(ar, m_lf);
        ar << m_strRawText;
        return;
    }
    CheckVersion(ar, kTextStampVersion);
    DWORD crText = 0, crColor = 0, bAutoSize = 0;
    ar >> static_cast<RECT&>(m_rcPos) >> crText >> crColor >> bAutoSize >> m_dwExtra;
    m_crText = crText;
    m_crColor = crColor;
    m_bAutoSize = bAutoSize ? TRUE : FALSE;
    LoadFont(ar, m_lf);
    ar >> m_strRawText;
    FormatText(0);
}

void CUAOBmpStamp::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        StoreImageFields(ar, m_strExtra, m_strFile, m_strName, m_dwExtra, m_rcPos);
        annot::WriteDibBlock(ar, m_hDib);
        return;
    }
    LoadImageFields(ar, m_strExtra, m_strFile, m_strName, m_dwExtra, m_rcPos);
    HGLOBAL hDib = annot::ReadDibBlock(ar);
    annot::FreeBlock(m_hDib);
    m_hDib = hDib;
}

void CUAOBmpStampWithMask::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        StoreImageFields(ar, m_strExtra, m_strFile, m_strName, m_dwExtra, m_rcPos);
        annot::WriteDibBlock(ar, m_hMask);
        annot::WriteDibBlock(ar, m_hDib);
        return;
    }
    LoadImageFields(ar, m_strExtra, m_strFile, m_strName, m_dwExtra, m_rcPos);
    BlockGuard mask;
    mask.hBlock = annot::ReadDibBlock(ar);
    HGLOBAL hDib = annot::ReadDibBlock(ar);
    annot::FreeBlock(m_hMask);
    annot::FreeBlock(m_hDib);
    m_hMask = mask.Release();
    m_hDib = hDib;
}

void CUAOStroke::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << kStrokeVersion << static_cast<const RECT&>(m_rcPos) << static_cast<DWORD>(m_crColor)
           << static_cast<LONG>(m_nAttr1);
    } else {
        CheckVersion(ar, kStrokeVersion);
        DWORD crColor = 0;
        LONG nWidth = 0;
        ar >> static_cast<RECT&>(m_rcPos) >> crColor >> nWidth;
        m_crColor = crColor;
        m_nAttr1 = nWidth;
    }
    m_arrPoints.Serialize(ar);
}
