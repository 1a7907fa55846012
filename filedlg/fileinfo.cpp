// The information text of the selected image: colour type, resolution, print size, pixel size, file
// size and date, from the cached information file and the image file's status.
#include "filedlg/cachefile.h"
#include "filedlg/cachenames.h"
#include "filedlg/imageinfofile.h"
#include "filedlg/myfiledlg.h"
#include "hostlib/common/lcc.h"

namespace {

constexpr const wchar_t* kComClass = L"ComClass";

// Keys of the type codes 0 to 10.
constexpr const wchar_t* kTypeKeys[] = {
    L"IDS_BW",     L"IDS_TRUECLR", L"IDS_16CLR",    L"IDS_256CLR",   L"IDS_16GRAY",    L"IDS_256GRAY",
    L"IDS_32KCLR", L"IDS_64KCLR",  L"IDS_32BITCLR", L"IDS_48BITCLR", L"IDS_16BITGRAY",
};

CString Text(LPCWSTR key) {
    wchar_t buffer[LCC_TEXT_CHARS] = {};
    LCC_LoadStringFromFile(buffer, kComClass, key, 0);
    return CString(buffer);
}

CString TypeText(int nType) {
    if (nType < 0 || nType >= static_cast<int>(std::size(kTypeKeys)))
        return CString();
    return Text(kTypeKeys[nType]);
}

// Dots per inch from pixels per metre, rounded; 0 when the resolution is not known.
unsigned DotsPerInch(long lXPelsPerMeter) {
    if (lXPelsPerMeter <= 0)
        return 0;
    return static_cast<unsigned>(static_cast<double>(lXPelsPerMeter) * 2.54 / 100 + 0.5);
}

} // namespace

CString CMyFileDlg::GetFileInfo(LPWSTR lpszFile) {
    CString strInfo;
    if (!lpszFile)
        return strInfo;
    CString strInfoFile = m_strThmDir + InfoFileName(lpszFile);
    if (CachedImage* cached = FindCached(lpszFile))
        strInfoFile = cached->infoFile.c_str();
    int nType = -1;
    long lXRes = 0, lWidth = 0, lHeight = 0;
    ReadImageInfoFile(strInfoFile, &nType, &lXRes, &lWidth, &lHeight);
    const bool bKnown = nType >= 0;
    if (bKnown) {
        strInfo += TypeText(nType);
        strInfo += L", ";
    }
    const unsigned uDpi = DotsPerInch(lXRes);
    if (uDpi == 0) {
        // Without a resolution there is no print size; the pixels are still known when the file was.
        const CString strUnknown = Text(L"IDS_UNKNOWN");
        strInfo += strUnknown + L", " + strUnknown;
        if (bKnown)
            strInfo.AppendFormat(L" (%ldx%ld %s)", lWidth, lHeight, static_cast<LPCWSTR>(Text(L"IDS_PIXEL")));
        strInfo += L", ";
    } else {
        strInfo.AppendFormat(L"%u %s, ", uDpi, static_cast<LPCWSTR>(Text(L"IDS_DPI")));
        const float w = static_cast<float>(lWidth) / static_cast<float>(uDpi);
        const float h = static_cast<float>(lHeight) / static_cast<float>(uDpi);
        strInfo.AppendFormat(L"%.2fx%.2f %s (%ldx%ld %s), ", w, h, static_cast<LPCWSTR>(Text(L"IDS_INCHES")),
                             lWidth, lHeight, static_cast<LPCWSTR>(Text(L"IDS_PIXEL")));
    }
    CFileStatus status;
    const BOOL bStatus = CFile::GetStatus(lpszFile, status);
    const unsigned long ulKBytes =
        bStatus ? static_cast<unsigned long>(status.m_size & 0xFFFFFFFFu) / 1000 : 0;
    strInfo.AppendFormat(L"%lu %s", ulKBytes, static_cast<LPCWSTR>(Text(L"IDS_BYTES")));
    const CTime time = bStatus ? status.m_mtime : CTime(0);
    if (time.GetTime() != -1)
        strInfo.AppendFormat(L", %2d-%2d-%4d", time.GetMonth(), time.GetDay(), time.GetYear());
    return strInfo;
}

void CMyFileDlg::ReadImageInfoFile(LPCWSTR lpszInfoFile, int* pnType, long* plXPelsPerMeter, long* plWidth,
                                   long* plHeight) {
    std::string text;
    ImageInfoRecord record;
    if (!ReadImageInfoText(lpszInfoFile, &text) || !ParseImageInfo(text, &record)) {
        // A missing or damaged file tells nothing: the type stays as the caller set it.
        *plXPelsPerMeter = *plWidth = *plHeight = 0;
        return;
    }
    *pnType = record.nType;
    *plXPelsPerMeter = record.lXPelsPerMeter;
    *plWidth = record.lWidth;
    *plHeight = record.lHeight;
}

// The facts come from the image's header, so writing them never decodes the pixels.
void CMyFileDlg::WriteImageInfoFile(LPCWSTR lpszInfoFile, PViz* pImage) {
    if (!pImage)
        return;
    ImageInfoRecord record{pImage->GetImageType(), static_cast<long>(pImage->GetDpmX()),
                           static_cast<long>(pImage->GetImageWidth()),
                           static_cast<long>(pImage->GetImageHeight())};
    const std::string text = FormatImageInfo(record);
    WriteCacheFile(lpszInfoFile, [&](const std::wstring& temporary) {
        return WriteImageInfoText(temporary.c_str(), text);
    });
}
