#include "stamps/getstamp.h"

#include "platform/windows.h"

namespace {

// The wait cursor for the life of the object, where the window layer offers cursors.
class WaitCursor {
public:
    WaitCursor() : m_hPrevious(::SetCursor(::LoadCursorW(nullptr, IDC_WAIT))) {}
    ~WaitCursor() { ::SetCursor(m_hPrevious); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    HCURSOR m_hPrevious;
};

} // namespace

CGetStamp::CGetStamp(int nIndex) : m_nIndex(nIndex), m_strStampFile(stamps::kFileName) {}

CGetStamp::~CGetStamp() = default;

BOOL CGetStamp::Load() {
    WaitCursor wait;
    m_strStampFile = stamps::StampFilePath();
    BOOL bFound = FALSE;
    BOOL bRead =
        stamps::ReadStampFile(m_strStampFile, [this, &bFound](CArchive& ar) { bFound = GetUAO(ar); });
    if (!bRead || !bFound)
        m_nStampType = kNotFound;
    return bRead && bFound;
}

CUAO* CGetStamp::MemberForType(DWORD dwType) {
    switch (dwType) {
    case STAMP_TYPE_BMP:
        return &m_bmpStampNoMask;
    case STAMP_TYPE_TEXT:
        return &m_textStamp;
    case STAMP_TYPE_BMPMASK:
        return &m_bmpStamp;
    default:
        return nullptr;
    }
}

BOOL CGetStamp::GetUAO(CArchive& ar) {
    m_nStampType = kNotFound;
    if (!ar.IsLoading())
        return FALSE;
    const int nCount = static_cast<int>(stamps::ReadHeader(ar).nCount);
    if (nCount < m_nIndex || nCount < 1)
        return FALSE;
    for (int i = 0; i < nCount; ++i) {
        DWORD dwType = 0;
        CString strName;
        ar >> dwType >> strName;
        CUAO* pMember = MemberForType(dwType);
        if (!pMember)
            return FALSE;
        pMember->Serialize(ar);
        if (i == m_nIndex) {
            m_nStampType = static_cast<int>(dwType);
            return TRUE;
        }
    }
    return FALSE;
}
