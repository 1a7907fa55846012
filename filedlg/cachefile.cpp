#include "filedlg/cachefile.h"

#include "platform/kernel/kernel.h"

bool WriteCacheFile(const std::wstring& target, const std::function<bool(const std::wstring&)>& fill) {
    // No cache name ends so: thumbnails end with ".bmp", information files with an extension whose
    // fourth character is '_'.
    const std::wstring temporary = target + L".new";
    DeleteFileW(temporary.c_str()); // a leftover, or a link, goes as itself
    HANDLE hFile =
        CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(hFile);
    if (fill(temporary) && MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING))
        return true;
    DeleteFileW(temporary.c_str());
    return false;
}
