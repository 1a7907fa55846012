// What tells that an image file is the one a cached thumbnail was made from, unchanged.
#pragma once

#include "platform/kernel/kernel.h"

// The file's volume and index (its device and inode), its size, and its modification and change
// times at the platform's full resolution. A rewrite that keeps the size and puts back the old
// modification time (as cp -p does) still moves the change time, which no program can set.
struct FileIdentity {
    BY_HANDLE_FILE_INFORMATION info{};
    bool operator==(const FileIdentity& other) const;
};

// FALSE when the file cannot be opened for reading; a FIFO, socket or device is refused at once.
BOOL ReadFileIdentity(LPCWSTR lpszPath, FileIdentity* pIdentity);
