/*
 * Builds the user's stamp file from a stamp set installed beside the executable. CreateStampFile
 * works out the folder and CreateStampFileFrom does the rest: it reads the count from the ini
 * file, stops if a stamp file exists, then for each position lets BuildStamp load the names and
 * images and passes the stamp on to be recorded. The records go to one writer, and a single Commit
 * after the loop names the target file, so a return from inside the loop comes before it.
 */
#include "stamps/createstampfile.h"

#include "hostlib/common/lcc.h"
#include "hostlib/image/vizfuncs.h"
#include "platform/windows.h"
#include "stamps/stampwriter.h"

#include <algorithm>

namespace {

constexpr int kTextChars = LCC_TEXT_CHARS;

// The executable's folder with its trailing separator.
CString ExecutableFolder() {
    wchar_t path[kTextChars] = {};
    GetModuleFileNameW(nullptr, path, kTextChars);
    CString folder(path);
    // Takes the later of the two separators, so /opt/app/run gives /opt/app/.
    int cut = std::max(folder.ReverseFind(L'/'), folder.ReverseFind(L'\\'));
    return cut >= 0 ? folder.Left(cut + 1) : folder;
}

CString ProfileString(LPCWSTR section, LPCWSTR key, const CString& iniPath) {
    wchar_t value[kTextChars] = {};
    GetPrivateProfileStringW(section, key, L"", value, kTextChars, iniPath);
    return CString(value);
}

// The image's block, with the deep types brought to the 8-bit ones the stamps keep; NULL when the
// file cannot be decoded or converted.
HGLOBAL OpenStampImage(const CString& path) {
    PViz opened;
    if (!VIZ_OpenImage2VIZ(path, &opened, 0xF, 0))
        return nullptr;
    // Types other than these two are returned as decoded. 48-bit colour becomes true colour, and
    // 16-bit grey becomes 256 greys.
    const int type = opened.GetImageType();
    if (type != viz::kImage48Bit && type != viz::kImage16BitGrey)
        return opened.Detach();
    PViz converted;
    const int target = type == viz::kImage48Bit ? viz::kImageTrueColor : viz::kImage256Greys;
    if (!converted.CreateImage(target, opened.GetImageWidth(), opened.GetImageHeight(), 0, nullptr, 0, 0, 0xF,
                               0, 0) ||
        !converted.ConvertImage(&opened, 0, 0, 0, nullptr, 0, 100))
        return nullptr;
    return converted.Detach();
}

// Unlike the image, the mask keeps its decoded type. A failure here does not stop the stamp:
// BuildStamp stores the NULL and goes on.
HGLOBAL OpenMaskImage(const CString& path) {
    PViz mask;
    return VIZ_OpenImage2VIZ(path, &mask, 0xF, 0) ? mask.Detach() : nullptr;
}

struct InstalledSet {
    CString folder;
    CString iniPath;
};

// Fills the stamp at position i; FALSE when its image file does not exist.
BOOL BuildStamp(const InstalledSet& set, int i, CUAOBmpStampWithMask& stamp) {
    // The lookup takes two steps: for i = 0, key "0" under [STAMPNAME] yields a section name, and
    // that section holds the file names.
    CString key;
    key.Format(L"%d", i);
    const CString section = ProfileString(L"STAMPNAME", key, set.iniPath);
    const CString imagePath = set.folder + ProfileString(section, L"PNG", set.iniPath);
    const CString maskPath = set.folder + ProfileString(section, L"PNGMASK", set.iniPath);
    if (!LCC_IsFileExist(imagePath, 0))
        return FALSE;
    stamp.m_strName = ProfileString(section, L"Name", set.iniPath);
    stamp.m_strFile = imagePath;
    stamp.m_hDib = OpenStampImage(imagePath);
    LCCDIBINFO info{};
    if (stamp.m_hDib && LCC_DibInfo(stamp.m_hDib, &info))
        stamp.m_rcPos.SetRect(0, 0, info.lWidth, info.lHeight);
    stamp.m_hMask = OpenMaskImage(maskPath);
    return TRUE;
}

} // namespace

namespace stamps {

BOOL CreateStampFileFrom(const CString& strInstalledFolder, const AddStampRecord& addRecord) {
    InstalledSet set;
    set.folder = strInstalledFolder;
    set.iniPath = strInstalledFolder + L"StampInfo.ini";
    // A missing ini file or Count gives -1, so the loop below does not run.
    const int nCount = static_cast<int>(GetPrivateProfileIntW(L"STAMPNAME", L"Count", -1, set.iniPath));

    const CString stampFile = StampFilePath();
    if (stampFile.IsEmpty() || LCC_IsFileExist(stampFile, 0))
        return FALSE;
    CStampFileWriter writer;
    BOOL bEveryStamp = TRUE;
    for (int i = 0; i < nCount; ++i) {
        CUAOBmpStampWithMask stamp;
        if (!BuildStamp(set, i, stamp))
            return FALSE;
        try {
            if (addRecord)
                addRecord(writer, stamp.m_strName, stamp);
            else
                writer.AddRecord(STAMP_TYPE_BMPMASK, stamp.m_strName, stamp);
        } catch (CException* e) {
            e->Delete(); // the record is left out; the header counts only what was written
            bEveryStamp = FALSE;
        }
    }
    // Commit stands first so that it runs even when a record failed; with the operands swapped, &&
    // would skip it and the other stamps would not be saved.
    return writer.Commit(stampFile, 0, TRUE) && bEveryStamp;
}

} // namespace stamps

extern "C" BOOL CreateStampFile() {
    CString folder;
    folder.Format(L"%sstampfile/", ExecutableFolder());
    return stamps::CreateStampFileFrom(folder);
}
