#include "stamps/stampfile.h"

#include "hostlib/common/lcc.h"

namespace stamps {

CString StampFilePath() {
    wchar_t folder[LCC_TEXT_CHARS] = {};
    if (!LCC_GetLCFilePath(LCC_PATH_USERDATA, folder) || !folder[0])
        return CString();
    CString path;
    path.Format(L"%s/%s", folder, kFileName);
    return path;
}

std::unique_ptr<CUAO> CreateStampObject(DWORD dwType) {
    switch (dwType) {
    case STAMP_TYPE_BMP:
        return std::make_unique<CUAOBmpStamp>();
    case STAMP_TYPE_TEXT:
        return std::make_unique<CUAOTextStamp>();
    case STAMP_TYPE_BMPMASK:
        return std::make_unique<CUAOBmpStampWithMask>();
    default:
        return nullptr;
    }
}

void WriteHeader(CArchive& ar, DWORD_PTR nCount, DWORD dwFirstVisible) {
    ar << CString(kSignature) << kVersion;
    ar.WriteCount(nCount);
    ar << dwFirstVisible;
}

StampHeader ReadHeader(CArchive& ar) {
    StampHeader header;
    ar >> header.strSignature >> header.dwVersion;
    header.nCount = ar.ReadCount();
    ar >> header.dwFirstVisible;
    return header;
}

StampHeader ReadCheckedHeader(CArchive& ar) {
    CString signature;
    ar >> signature;
    if (signature.Compare(kSignature) != 0)
        AfxThrowFileException(CFileException::invalidFile, -1);
    StampHeader header;
    header.strSignature = signature;
    ar >> header.dwVersion;
    header.nCount = ar.ReadCount();
    ar >> header.dwFirstVisible;
    return header;
}

BOOL ReadStampFile(const CString& path, const std::function<void(CArchive&)>& body) {
    try {
        CFile file(path, CFile::modeRead | CFile::shareDenyWrite);
        CArchive ar(&file, CArchive::load, kArchiveBufferSize);
        if (file.GetLength() != 0)
            body(ar);
        ar.Close();
        return TRUE;
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    }
}

} // namespace stamps
