// The C runtime's wide-path file functions over UTF-8 POSIX paths.
#pragma once

#include "platform/kernel/wintypes.h"

#include <cstdio>
#include <ctime>
#include <sys/stat.h>

// Mode letters as the runtime takes them; 't' (text) and 'b' (binary) are the same here, ',ccs=' is
// ignored. Anything but a regular file is refused at once. Returns NULL with errno set.
FILE* _wfopen(const wchar_t* path, const wchar_t* mode);
int _wremove(const wchar_t* path);
int _wrename(const wchar_t* from, const wchar_t* to);
int _wmkdir(const wchar_t* path);
int _wrmdir(const wchar_t* path);
// Modes 0 (exists), 2 (write), 4 (read), 6 (both).
int _waccess(const wchar_t* path, int mode);

#define _S_IFDIR 0040000
#define _S_IFREG 0100000
#define _S_IREAD 0000400
#define _S_IWRITE 0000200

struct _stat64 {
    unsigned int st_dev;
    unsigned short st_mode;
    short st_nlink;
    long long st_size;
    // The C library spells st_mtime as st_mtim.tv_sec, so these keep its layout and both spellings work.
    timespec st_atim;
    timespec st_mtim;
    timespec st_ctim;
};
int _wstat64(const wchar_t* path, struct _stat64* info);
