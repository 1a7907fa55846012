// The thumbnail cache: a directory per folder browsed under the cache root, a thumbnail and an
// information file per image, and deleting it all.
//
// A thumbnail is reused only for the same image file, unchanged (FileIdentity) since it was made in
// this dialog's life; two images whose cache names would be the same (photo.jpg
// and photo.png both give photo.bmp) get numbered names, so no image shows another's thumbnail.
#include "filedlg/cachefile.h"
#include "filedlg/cachenames.h"
#include "filedlg/cacheroot.h"
#include "filedlg/imageheader.h"
#include "filedlg/myfiledlg.h"
#include "hostlib/common/lcc.h"
#include "hostlib/image/vizfuncs.h"

#include <set>

CString InfoFileName(LPCWSTR lpszFile) {
    wchar_t drive[3] = {}, dir[256] = {}, name[256] = {}, ext[256] = {};
    if (!lpszFile || _wsplitpath_s(lpszFile, drive, dir, name, ext) != 0)
        return CString();
    // A three-character extension (".tx") gains the '_' after it; the cleared buffer ends it.
    if (wcslen(ext) >= 3)
        ext[3] = L'_';
    CString result;
    result.Format(L"%s%s", name, ext);
    return result;
}

CString ThumbnailFileName(LPCWSTR lpszFile) {
    wchar_t buffer[LCC_TEXT_CHARS] = {};
    wcsncpy_s(buffer, PathFindFileNameW(lpszFile), _TRUNCATE);
    LCC_ReplaceFileExt(buffer, L"bmp");
    return CString(buffer);
}

CString NumberedName(const CString& strName, int n) {
    int dot = strName.ReverseFind(L'.');
    CString result;
    if (dot <= 0)
        result.Format(L"%s~%d", static_cast<LPCWSTR>(strName), n);
    else
        result.Format(L"%s~%d%s", static_cast<LPCWSTR>(strName.Left(dot)), n,
                      static_cast<LPCWSTR>(strName.Right(strName.GetLength() - dot)));
    return result;
}

BOOL CMyFileDlg::ChooseThmDir() {
    POSITION posDir = m_lstThmDirs.GetHeadPosition();
    for (POSITION pos = m_lstFolders.GetHeadPosition(); pos && posDir;) {
        const CString& strFolder = m_lstFolders.GetNext(pos);
        const CString& strDir = m_lstThmDirs.GetNext(posDir);
        if (strFolder == m_strFolder) {
            m_strThmDir = strDir + L"/";
            return TRUE;
        }
    }
    CString strDir;
    strDir.Format(L"%s%s%i", static_cast<LPCWSTR>(m_strTmpDir), L"/Thm",
                  static_cast<int>(m_lstFolders.GetCount()));
    if (!CreateDirectoryW(strDir, nullptr))
        return FALSE;
    m_lstFolders.AddTail(m_strFolder);
    m_lstThmDirs.AddTail(strDir);
    m_strThmDir = strDir + L"/";
    return TRUE;
}

CMyFileDlg::CachedImage* CMyFileDlg::FindCached(const CString& strPath) {
    auto found = m_cache.find(std::wstring(strPath));
    return found == m_cache.end() ? nullptr : &found->second;
}

// The name itself, or its first numbered variant that no other image in this directory uses.
CString CMyFileDlg::UnusedName(const CString& strName) const {
    std::set<std::wstring> used;
    for (const auto& [path, cached] : m_cache)
        for (const std::wstring& file : {cached.thumbnail, cached.infoFile})
            if (file.size() > static_cast<size_t>(m_strThmDir.GetLength()) &&
                file.compare(0, m_strThmDir.GetLength(), m_strThmDir.GetString()) == 0)
                used.insert(file.substr(m_strThmDir.GetLength()));
    CString strCandidate = strName;
    for (int n = 1; used.count(std::wstring(strCandidate)); ++n)
        strCandidate = NumberedName(strName, n);
    return strCandidate;
}

CString CMyFileDlg::MakeThumbnail(const CString& strPath, const CString& strName) {
    CString strFile = strName;
    if (m_strThmDir.GetLength() + strFile.GetLength() >= 127) {
        wchar_t shortName[LCC_TEXT_CHARS] = {};
        const DWORD dwLength = GetShortPathNameW(strFile, shortName, LCC_TEXT_CHARS);
        if (dwLength > 0 && dwLength < LCC_TEXT_CHARS)
            strFile = shortName; // this file system has no short names: a name that fails stays
    }
    // Only a regular file is ever opened, and finding that out never waits on a FIFO or device.
    FileIdentity identity;
    if (!ReadFileIdentity(strPath, &identity))
        return CString();
    CachedImage* cached = FindCached(strPath);
    if (cached && !cached->thumbnail.empty() && cached->identity == identity &&
        LCC_IsFileExist(cached->thumbnail.c_str(), 0))
        return CString(cached->thumbnail.c_str());
    PViz image;
    if (!OpenImageHeaderForPreview(strPath, &image))
        return CString();
    CachedImage entry;
    entry.thumbnail =
        cached ? cached->thumbnail : std::wstring(m_strThmDir + UnusedName(ThumbnailFileName(strFile)));
    entry.infoFile =
        cached ? cached->infoFile : std::wstring(m_strThmDir + UnusedName(InfoFileName(strFile)));
    if (entry.thumbnail.empty())
        entry.thumbnail = m_strThmDir + UnusedName(ThumbnailFileName(strFile));
    entry.identity = identity;
    WriteImageInfoFile(entry.infoFile.c_str(), &image);
    HGLOBAL hThumb = nullptr;
    int nWidth = m_rcPreview.right - m_rcPreview.left, nHeight = m_rcPreview.bottom - m_rcPreview.top;
    BOOL bMade = VIZ_CreateThumbnailFromVIZ(&image, &hThumb, &nWidth, &nHeight) &&
                 WriteCacheFile(entry.thumbnail, [&](const std::wstring& strTemporary) {
                     return VIZ_SAVEDIB(&hThumb, 1, 15, strTemporary.c_str()) != FALSE;
                 });
    if (hThumb)
        GlobalFree(hThumb);
    if (!bMade) {
        // A body that does not decode has no thumbnail; its names stay taken for this image.
        DeleteFileW(entry.thumbnail.c_str());
        entry.thumbnail.clear();
    }
    std::wstring thumbnail = entry.thumbnail;
    m_cache[std::wstring(strPath)] = std::move(entry);
    return CString(thumbnail.c_str());
}

void CMyFileDlg::ClearAllTmpThm() {
    DelWholeDir(m_strTmpDir);
    m_lstFolders.RemoveAll();
    m_lstThmDirs.RemoveAll();
    m_cache.clear();
}

BOOL CMyFileDlg::IsInsideCacheRoot(LPCWSTR lpszDir) const {
    return !m_strTmpDir.IsEmpty() && IsPathInside(m_strTmpDir, lpszDir);
}

// A link is removed as itself: its target is never entered and its attributes never changed.
BOOL CMyFileDlg::DeleteEntry(const CString& strPath, DWORD dwAttributes) {
    if (dwAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
        return DeleteFileW(strPath);
    if (dwAttributes & FILE_ATTRIBUTE_DIRECTORY)
        return DelWholeDir(strPath);
    if (DeleteFileW(strPath))
        return TRUE;
    SetFileAttributesW(strPath, FILE_ATTRIBUTE_NORMAL);
    return DeleteFileW(strPath);
}

BOOL CMyFileDlg::DelWholeDir(LPCWSTR lpszDir) {
    if (!lpszDir || !*lpszDir || !IsInsideCacheRoot(lpszDir))
        return FALSE;
    CString strDir(lpszDir);
    while (strDir.GetLength() > 1 && (strDir.Right(1) == L"/" || strDir.Right(1) == L"\\"))
        strDir = strDir.Left(strDir.GetLength() - 1);
    WIN32_FIND_DATAW self;
    HANDLE hSelf = FindFirstFileW(strDir, &self);
    if (hSelf == INVALID_HANDLE_VALUE)
        return GetFileAttributesW(strDir) == INVALID_FILE_ATTRIBUTES;
    FindClose(hSelf);
    if (self.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
        return DeleteFileW(strDir);
    const CString strPattern = strDir + L"/*.*";
    WIN32_FIND_DATAW data;
    HANDLE hFind = FindFirstFileW(strPattern, &data);
    if (hFind != INVALID_HANDLE_VALUE) {
        do {
            const CString strName(data.cFileName);
            if (strName == L"." || strName == L"..")
                continue;
            DeleteEntry(strDir + L"/" + strName, data.dwFileAttributes);
        } while (FindNextFileW(hFind, &data));
        FindClose(hFind);
    }
    if (!RemoveDirectoryW(strDir)) {
        SetFileAttributesW(strDir, FILE_ATTRIBUTE_NORMAL);
        RemoveDirectoryW(strDir);
    }
    return GetFileAttributesW(strDir) == INVALID_FILE_ATTRIBUTES;
}
