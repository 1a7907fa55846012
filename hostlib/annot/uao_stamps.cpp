/*
 * Builds, copies and destroys the stamps. Text stamps copy member by member, while image stamps
 * own global memory blocks, so copying one duplicates its blocks and destroying it frees them.
 * Code that puts a new handle into a stamp must therefore free the old block as well.
 */
#include "hostlib/annot/uao_stamps.h"
#include "hostlib/annot/dibblock.h"

IMPLEMENT_DYNAMIC(CUAOTextStamp, CUAO)
IMPLEMENT_DYNAMIC(CUAOBmpStamp, CUAO)
IMPLEMENT_DYNAMIC(CUAOBmpStampWithMask, CUAO)

CUAOTextStamp::CUAOTextStamp() {
    m_nType = UAO_KIND_TEXTSTAMP;
}

CUAOTextStamp& CUAOTextStamp::operator=(const CUAOTextStamp& src) {
    CUAO::operator=(src);
    m_bAutoSize = src.m_bAutoSize;
    m_strRawText = src.m_strRawText;
    // The expanded text is copied rather than made afresh, so the copy starts with the same date
    // and time as the source.
    m_strText = src.m_strText;
    m_dwExtra = src.m_dwExtra;
    return *this;
}

CUAOBmpStamp::CUAOBmpStamp() {
    m_nType = UAO_KIND_BMPSTAMP;
}

CUAOBmpStamp::CUAOBmpStamp(const CUAOBmpStamp& src)
    : CUAO(src), m_strExtra(src.m_strExtra), m_strFile(src.m_strFile), m_strName(src.m_strName),
      m_dwExtra(src.m_dwExtra), m_hDib(annot::DuplicateBlock(src.m_hDib)) {}

CUAOBmpStamp& CUAOBmpStamp::operator=(const CUAOBmpStamp& src) {
    if (this == &src)
        return *this;
    CUAO::operator=(src);
    m_strExtra = src.m_strExtra;
    m_strFile = src.m_strFile;
    m_strName = src.m_strName;
    m_dwExtra = src.m_dwExtra;
    // Duplicating before freeing means that, if the duplication throws, m_hDib still names the
    // stamp's old, live block.
    HGLOBAL hCopy = annot::DuplicateBlock(src.m_hDib);
    annot::FreeBlock(m_hDib);
    m_hDib = hCopy;
    return *this;
}

CUAOBmpStamp::~CUAOBmpStamp() {
    annot::FreeBlock(m_hDib);
}

CUAOBmpStampWithMask::CUAOBmpStampWithMask() {
    m_nType = UAO_KIND_BMPSTAMPMASK;
}

CUAOBmpStampWithMask::CUAOBmpStampWithMask(const CUAOBmpStampWithMask& src)
    : CUAO(src), m_strExtra(src.m_strExtra), m_strFile(src.m_strFile), m_strName(src.m_strName),
      m_dwExtra(src.m_dwExtra), m_hMask(annot::DuplicateBlock(src.m_hMask)),
      m_hDib(annot::DuplicateBlock(src.m_hDib)) {}

CUAOBmpStampWithMask& CUAOBmpStampWithMask::operator=(const CUAOBmpStampWithMask& src) {
    if (this == &src)
        return *this;
    CUAO::operator=(src);
    m_strExtra = src.m_strExtra;
    m_strFile = src.m_strFile;
    m_strName = src.m_strName;
    m_dwExtra = src.m_dwExtra;
    // Both duplicates are made before either old block goes, so image and mask change over
    // together.
    HGLOBAL hMask = annot::DuplicateBlock(src.m_hMask);
    HGLOBAL hDib = annot::DuplicateBlock(src.m_hDib);
    annot::FreeBlock(m_hMask);
    annot::FreeBlock(m_hDib);
    m_hMask = hMask;
    m_hDib = hDib;
    return *this;
}

CUAOBmpStampWithMask::~CUAOBmpStampWithMask() {
    annot::FreeBlock(m_hDib);
    annot::FreeBlock(m_hMask);
}
