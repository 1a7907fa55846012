/*
 * Turns the stamp file into menu items, appending each name as its record is read. CreateMenu has
 * to run before Load, since it makes the menu and sets the base the identifiers count from.
 */
#include "stamps/menuselectstamp.h"

CMenuSelectStamp::CMenuSelectStamp() : m_strStampFile(stamps::kFileName) {}

CMenuSelectStamp::~CMenuSelectStamp() = default;

BOOL CMenuSelectStamp::CreateMenu(UINT nIDBase) {
    m_nIDBase = nIDBase;
    return CMenu::CreateMenu();
}

BOOL CMenuSelectStamp::Load() {
    m_strStampFile = stamps::StampFilePath();
    return stamps::ReadStampFile(m_strStampFile, [this](CArchive& ar) { Serialize(ar); });
}

void CMenuSelectStamp::Serialize(CArchive& ar) {
    if (ar.IsStoring())
        return;
    stamps::CStampFileReader reader(ar);
    try {
        reader.ReadHeader(stamps::SignatureCheck::Exact);
    } catch (CException*) {
        // The count stands once its field was read, even when the file ends right after it.
        if (reader.Header().bHasCount)
            m_nCount = static_cast<UINT>(reader.Header().nCount);
        throw;
    }
    m_nCount = static_cast<UINT>(reader.Header().nCount);
    for (UINT i = 0; i < m_nCount; ++i) {
        const stamps::StampRecord record = reader.ReadRecordHead();
        AppendMenu(MF_STRING, m_nIDBase + i, record.strName);
        // The object is dropped at once; reading it only moves the archive to the next record's
        // head.
        reader.ReadObject(record);
    }
}
