/*
 * Takes a snapshot of a file's attributes through a briefly opened handle and compares two
 * snapshots field by field.
 */
#include "filedlg/fileidentity.h"

namespace {

// The low half alone repeats about every 429 seconds (2^32 steps of 100 ns), so both halves must
// match.
bool SameTime(const FILETIME& a, const FILETIME& b) {
    return a.dwLowDateTime == b.dwLowDateTime && a.dwHighDateTime == b.dwHighDateTime;
}

} // namespace

bool FileIdentity::operator==(const FileIdentity& other) const {
    const BY_HANDLE_FILE_INFORMATION& a = info;
    const BY_HANDLE_FILE_INFORMATION& b = other.info;
    return a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
           a.nFileIndexLow == b.nFileIndexLow && a.nFileSizeHigh == b.nFileSizeHigh &&
           a.nFileSizeLow == b.nFileSizeLow && SameTime(a.ftLastWriteTime, b.ftLastWriteTime) &&
           SameTime(a.ftCreationTime, b.ftCreationTime);
}

BOOL ReadFileIdentity(LPCWSTR lpszPath, FileIdentity* pIdentity) {
    HANDLE hFile = CreateFileW(lpszPath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
    // A failed open returns before pIdentity is written, so the caller's old value stays.
    if (hFile == INVALID_HANDLE_VALUE)
        return FALSE;
    const BOOL bRead = GetFileInformationByHandle(hFile, &pIdentity->info);
    CloseHandle(hFile);
    return bRead;
}
