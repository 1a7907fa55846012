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
    m_nCount = static_cast<UINT>(stamps::ReadCheckedHeader(ar).nCount);
    for (UINT i = 0; i < m_nCount; ++i) {
        DWORD dwType = 0;
        CString strName;
        ar >> dwType >> strName;
        std::unique_ptr<CUAO> pStamp = stamps::CreateStampObject(dwType);
        if (!pStamp)
            AfxThrowFileException(CFileException::invalidFile, -1);
        AppendMenu(MF_STRING, m_nIDBase + i, strName);
        pStamp->Serialize(ar);
    }
}
