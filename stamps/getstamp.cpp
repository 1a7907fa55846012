/*
 * Reads the stamp file from its start up to one position, leaving that stamp in the member for its
 * type. Load opens the file and runs GetUAO on the archive. GetUAO reports a type only once the
 * wanted record has been read whole.
 */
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
    // An empty file reads successfully without running the callback, and closing can fail after
    // GetUAO found the stamp, so both flags count.
    if (!bRead || !bFound)
        m_nStampType = kNotFound;
    return bRead && bFound;
}

// Only codes the reader accepted come here.
CUAO& CGetStamp::MemberForType(DWORD dwType) {
    switch (dwType) {
    case STAMP_TYPE_TEXT:
        return m_textStamp;
    case STAMP_TYPE_BMPMASK:
        return m_bmpStamp;
    default:
        return m_bmpStampNoMask;
    }
}

BOOL CGetStamp::GetUAO(CArchive& ar) {
    m_nStampType = kNotFound;
    if (!ar.IsLoading())
        return FALSE;
    stamps::CStampFileReader reader(ar);
    const int nCount = static_cast<int>(reader.ReadHeader(stamps::SignatureCheck::None).nCount);
    if (nCount < m_nIndex || nCount < 1)
        return FALSE;
    for (int i = 0; i < nCount; ++i) {
        const stamps::StampRecord record = reader.ReadRecordHead();
        // Records of one type overwrite the same member: with types 1, 1, 2 and index 1,
        // m_textStamp is filled twice and ends as record 1.
        reader.ReadObjectInto(record, MemberForType(record.dwType));
        if (i == m_nIndex) {
            m_nStampType = static_cast<int>(record.dwType);
            return TRUE;
        }
    }
    return FALSE;
}
