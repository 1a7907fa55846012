/*
 * Splits, joins and scans path strings without touching the file system. _wsplitpath_s has Split
 * cut the path into views, checks all buffers and only then copies, so the outputs are either all
 * filled or all emptied. _wmakepath_s does the reverse, while the PathFind functions return
 * pointers into the caller's string.
 */
#include "platform/kernel/files/paths.h"

#include <cwchar>
#include <cwctype>
#include <string>
#include <string_view>

namespace {

bool IsSeparator(wchar_t c) {
    return c == L'/' || c == L'\\';
}

// The views point into the path given to Split and are valid only as long as that string.
struct Parts {
    std::wstring_view drive, dir, fname, ext;
};

// "C:\logs\app.tar.gz" splits into "C:", "\logs\", "app.tar" and ".gz". A name such as ".profile"
// has an empty fname and is all extension.
Parts Split(std::wstring_view path) {
    Parts parts;
    if (path.size() >= 2 && path[1] == L':' && std::iswalpha(path[0])) {
        parts.drive = path.substr(0, 2);
        path.remove_prefix(2);
    }
    size_t slash = path.find_last_of(L"/\\");
    size_t nameStart = slash == std::wstring_view::npos ? 0 : slash + 1;
    parts.dir = path.substr(0, nameStart);
    std::wstring_view name = path.substr(nameStart);
    size_t dot = name.find_last_of(L'.');
    parts.fname = name.substr(0, dot);
    parts.ext = dot == std::wstring_view::npos ? std::wstring_view() : name.substr(dot);
    return parts;
}

bool Fits(wchar_t* out, size_t size, std::wstring_view part) {
    // Strictly less, to leave room for the terminator: "C:" has 2 characters and needs a size of
    // 3.
    return out == nullptr || part.size() < size;
}

void Store(wchar_t* out, std::wstring_view part) {
    if (out == nullptr)
        return;
    std::wmemcpy(out, part.data(), part.size());
    out[part.size()] = L'\0';
}

void Clear(wchar_t* out, size_t size) {
    if (out != nullptr && size > 0)
        out[0] = L'\0';
}

// A buffer and its size must be given together or both be absent.
bool ValidBuffer(const wchar_t* out, size_t size) {
    return (out == nullptr) == (size == 0);
}

} // namespace

errno_t _wsplitpath_s(const wchar_t* path, wchar_t* drive, size_t driveSize, wchar_t* dir, size_t dirSize,
                      wchar_t* fname, size_t fnameSize, wchar_t* ext, size_t extSize) {
    bool valid = path != nullptr && ValidBuffer(drive, driveSize) && ValidBuffer(dir, dirSize) &&
                 ValidBuffer(fname, fnameSize) && ValidBuffer(ext, extSize);
    Parts parts = valid ? Split(path) : Parts{};
    bool fits = Fits(drive, driveSize, parts.drive) && Fits(dir, dirSize, parts.dir) &&
                Fits(fname, fnameSize, parts.fname) && Fits(ext, extSize, parts.ext);
    if (!valid || !fits) {
        Clear(drive, driveSize);
        Clear(dir, dirSize);
        Clear(fname, fnameSize);
        Clear(ext, extSize);
        return valid ? ERANGE : EINVAL;
    }
    Store(drive, parts.drive);
    Store(dir, parts.dir);
    Store(fname, parts.fname);
    Store(ext, parts.ext);
    return 0;
}

errno_t _wmakepath_s(wchar_t* path, size_t size, const wchar_t* drive, const wchar_t* dir,
                     const wchar_t* fname, const wchar_t* ext) {
    if (path == nullptr || size == 0)
        return EINVAL;
    std::wstring result;
    if (drive && *drive) {
        // Only the first character counts, so "C" and "C:" both produce "C:".
        result += drive[0];
        result += L':';
    }
    if (dir && *dir) {
        result += dir;
        if (!IsSeparator(result.back()))
            result += L'/';
    }
    if (fname)
        result += fname;
    if (ext && *ext) {
        if (*ext != L'.')
            result += L'.';
        result += ext;
    }
    return wcscpy_s(path, size, result.c_str());
}

LPWSTR PathFindFileNameW(LPCWSTR path) {
    if (path == nullptr)
        return nullptr;
    LPCWSTR name = path;
    for (LPCWSTR p = path; *p; ++p) {
        // A trailing separator does not start a new name: "a/b/" yields "b/".
        if (IsSeparator(*p) && p[1] != L'\0')
            name = p + 1;
    }
    return const_cast<LPWSTR>(name);
}

LPWSTR PathFindExtensionW(LPCWSTR path) {
    if (path == nullptr)
        return nullptr;
    LPCWSTR dot = nullptr;
    LPCWSTR p = path;
    for (; *p; ++p) {
        // A separator or space discards an earlier dot, so "v1.2/readme" has no extension.
        if (IsSeparator(*p) || *p == L' ')
            dot = nullptr;
        else if (*p == L'.')
            dot = p;
    }
    // Without a dot the result points at the terminator, an empty string rather than null.
    return const_cast<LPWSTR>(dot ? dot : p);
}
