// File status, removing and renaming.
#include "platform/afx/file/file.h"

#include "platform/kernel/files/fileapi.h"
#include "platform/kernel/files/paths.h"

#include <cwchar>

namespace {

// FILE_ATTRIBUTE_NORMAL is 80 hex but CFile::normal is 0, hence the special case. The other low
// bits agree with CFile::Attribute: 21 hex is readOnly plus archive. Higher bits do not fit the
// BYTE and are dropped.
BYTE AttributeBits(DWORD attributes) {
    return attributes == FILE_ATTRIBUTE_NORMAL ? 0 : static_cast<BYTE>(attributes & 0xFF);
}

void CopyFullName(LPCWSTR lpszFileName, CFileStatus& rStatus) {
    DWORD length = GetFullPathNameW(lpszFileName, MAX_PATH, rStatus.m_szFullName, nullptr);
    // A path that does not fit leaves an empty name rather than undefined contents; the rest of
    // the status is still filled in.
    if (length == 0 || length >= MAX_PATH)
        rStatus.m_szFullName[0] = L'\0';
}

} // namespace

BOOL CFile::GetStatus(LPCWSTR lpszFileName, CFileStatus& rStatus) {
    rStatus = CFileStatus();
    if (lpszFileName == nullptr || *lpszFileName == L'\0')
        return FALSE;
    // Done before the lookup, so m_szFullName is set even when the file does not exist and the
    // result is FALSE.
    CopyFullName(lpszFileName, rStatus);
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(lpszFileName, GetFileExInfoStandard, &data))
        return FALSE;
    rStatus.m_attribute = AttributeBits(data.dwFileAttributes);
    // The size comes in two halves: high 1 and low 5 make 4294967301.
    rStatus.m_size = (static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    rStatus.m_ctime = CTime(data.ftCreationTime);
    rStatus.m_atime = CTime(data.ftLastAccessTime);
    rStatus.m_mtime = CTime(data.ftLastWriteTime);
    return TRUE;
}

BOOL CFile::GetStatus(CFileStatus& rStatus) const {
    rStatus = CFileStatus();
    if (m_hFile == hFileNull)
        return FALSE;
    size_t length = static_cast<size_t>(m_strFileName.GetLength());
    // A longer path leaves the name empty. The extra character copied is the terminator.
    if (length < MAX_PATH)
        std::wmemcpy(rStatus.m_szFullName, m_strFileName.GetString(), length + 1);
    FILETIME created, accessed, written;
    LARGE_INTEGER size;
    if (!GetFileTime(m_hFile, &created, &accessed, &written) || !GetFileSizeEx(m_hFile, &size))
        return FALSE;
    rStatus.m_ctime = CTime(created);
    rStatus.m_atime = CTime(accessed);
    rStatus.m_mtime = CTime(written);
    rStatus.m_size = static_cast<ULONGLONG>(size.QuadPart);
    // Times and size come from the handle, attributes from the path. An attached handle without a
    // name, or a path that can no longer be read, gives attributes 0 and does not fail the call.
    DWORD attributes = m_strFileName.IsEmpty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(m_strFileName);
    rStatus.m_attribute = attributes == INVALID_FILE_ATTRIBUTES ? 0 : AttributeBits(attributes);
    return TRUE;
}

void CFile::Remove(LPCWSTR lpszFileName) {
    if (!DeleteFileW(lpszFileName))
        CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), lpszFileName);
}

void CFile::Rename(LPCWSTR lpszOldName, LPCWSTR lpszNewName) {
    // The exception carries the old name, even if the new one caused the failure.
    if (!MoveFileW(lpszOldName, lpszNewName))
        CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), lpszOldName);
}
