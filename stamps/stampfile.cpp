#include "stamps/stampfile.h"

#include "hostlib/common/lcc.h"

#include <filesystem>

namespace stamps {
namespace {

template <class T> std::unique_ptr<CUAO> Make() {
    return std::make_unique<T>();
}

struct StampClassRow {
    DWORD dwType;
    CRuntimeClass* pClass;
    std::unique_ptr<CUAO> (*create)();
};

// The one table of type codes: every reader and writer finds a record's class here.
const StampClassRow kStampClasses[] = {
    {STAMP_TYPE_BMP, RUNTIME_CLASS(CUAOBmpStamp), Make<CUAOBmpStamp>},
    {STAMP_TYPE_TEXT, RUNTIME_CLASS(CUAOTextStamp), Make<CUAOTextStamp>},
    {STAMP_TYPE_BMPMASK, RUNTIME_CLASS(CUAOBmpStampWithMask), Make<CUAOBmpStampWithMask>},
};

const StampClassRow* FindRow(DWORD dwType) {
    for (const StampClassRow& row : kStampClasses)
        if (row.dwType == dwType)
            return &row;
    return nullptr;
}

} // namespace

CString StampFilePath() {
    wchar_t folder[LCC_TEXT_CHARS] = {};
    if (!LCC_GetLCFilePath(LCC_PATH_USERDATA, folder) || !folder[0])
        return CString();
    CString path;
    path.Format(L"%s/%s", folder, kFileName);
    return path;
}

CRuntimeClass* StampClass(DWORD dwType) {
    const StampClassRow* row = FindRow(dwType);
    return row ? row->pClass : nullptr;
}

std::unique_ptr<CUAO> CreateStampObject(DWORD dwType) {
    const StampClassRow* row = FindRow(dwType);
    return row ? row->create() : nullptr;
}

const StampHeader& CStampFileReader::ReadHeader(SignatureCheck check) {
    m_header = StampHeader();
    m_ar >> m_header.strSignature;
    if (check == SignatureCheck::Exact && m_header.strSignature.Compare(kSignature) != 0)
        AfxThrowFileException(CFileException::invalidFile, -1);
    m_ar >> m_header.dwVersion;
    m_header.nCount = m_ar.ReadCount();
    // Set only after ReadCount returns, so a file cut inside the count leaves it FALSE, while one
    // cut in the next field keeps a usable count.
    m_header.bHasCount = TRUE;
    m_ar >> m_header.dwFirstVisible;
    return m_header;
}

StampRecord CStampFileReader::ReadRecordHead() {
    StampRecord record;
    m_ar >> record.dwType >> record.strName;
    if (!FindRow(record.dwType))
        AfxThrowFileException(CFileException::invalidFile, -1);
    return record;
}

std::unique_ptr<CUAO> CStampFileReader::ReadObject(const StampRecord& record) {
    std::unique_ptr<CUAO> pStamp = CreateStampObject(record.dwType);
    if (!pStamp)
        AfxThrowFileException(CFileException::invalidFile, -1);
    pStamp->Serialize(m_ar);
    return pStamp;
}

void CStampFileReader::ReadObjectInto(const StampRecord& record, CUAO& stamp) {
    // Another class would read the payload with the wrong layout and lose the records after it.
    if (stamp.GetRuntimeClass() != StampClass(record.dwType))
        AfxThrowNotSupportedException();
    stamp.Serialize(m_ar);
}

namespace {

StoredStamp ReadStoredStamp(CStampFileReader& reader) {
    StampRecord record = reader.ReadRecordHead();
    StoredStamp stored;
    stored.pStamp = reader.ReadObject(record);
    stored.dwType = record.dwType;
    stored.strName = record.strName;
    return stored;
}

// A count that lost records would drop them at the next save; those that still read whole are kept.
void RecoverRecordsPastTheCount(CArchive& ar, CStampFileReader& reader, std::vector<StoredStamp>& stamps) {
    while (ar.GetRemaining() != 0) {
        try {
            stamps.push_back(ReadStoredStamp(reader));
        } catch (CException* e) {
            e->Delete();
            break;
        }
    }
}

} // namespace

void ReadAllStamps(CArchive& ar, std::vector<StoredStamp>& stamps) {
    CStampFileReader reader(ar);
    const DWORD_PTR nCount = reader.ReadHeader(SignatureCheck::Exact).nCount;
    for (DWORD_PTR i = 0; i < nCount; ++i)
        stamps.push_back(ReadStoredStamp(reader));
    if (ar.GetRemaining() != 0) {
        RecoverRecordsPastTheCount(ar, reader, stamps);
        AfxThrowFileException(CFileException::invalidFile, -1);
    }
}

BOOL IsUnusableStampFile(const CString& path) {
    std::error_code ec;
    std::filesystem::file_status status = std::filesystem::status(path.Str(), ec);
    if (ec == std::errc::too_many_symbolic_link_levels)
        return TRUE;
    return std::filesystem::exists(status) && !std::filesystem::is_regular_file(status);
}

BOOL ReadStampFile(const CString& path, const std::function<void(CArchive&)>& body) {
    try {
        CFile file(path, CFile::modeRead | CFile::shareDenyWrite);
        CArchive ar(&file, CArchive::load, kArchiveBufferSize);
        // An empty file counts as read: body is skipped, since reading a header would throw at the
        // end of the file, and the result is TRUE with nothing loaded.
        if (file.GetLength() != 0)
            body(ar);
        ar.Close();
        return TRUE;
    } catch (CException* e) {
        // Framework exceptions arrive as pointers and the catcher frees them; other types, such as
        // std::bad_alloc, pass through to the caller.
        e->Delete();
        return FALSE;
    }
}

void WriteHeader(CArchive& ar, DWORD_PTR nCount, DWORD dwFirstVisible) {
    // The fields and their order mirror ReadHeader; the count goes through WriteCount because
    // ReadCount expects that encoding.
    ar << CString(kSignature) << kVersion;
    ar.WriteCount(nCount);
    ar << dwFirstVisible;
}

} // namespace stamps
