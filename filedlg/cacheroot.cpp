/*
 * Compares two absolute paths part by part as plain text; the file system is not consulted, so
 * links are not resolved.
 */
#include "filedlg/cacheroot.h"

#include <string>
#include <vector>

namespace {

std::vector<std::wstring> Parts(LPCWSTR lpszPath) {
    std::vector<std::wstring> parts;
    std::wstring part;
    for (LPCWSTR p = lpszPath;; ++p) {
        if (*p == L'/' || *p == L'\0') {
            // Empty parts are dropped, so "/t//c/" equals "/t/c".
            if (!part.empty())
                parts.push_back(part);
            part.clear();
            if (*p == L'\0')
                return parts;
        } else {
            part += *p;
        }
    }
}

} // namespace

bool IsPathInside(LPCWSTR lpszRoot, LPCWSTR lpszPath) {
    if (!lpszRoot || !lpszPath || lpszRoot[0] != L'/' || lpszPath[0] != L'/')
        return false;
    const std::vector<std::wstring> root = Parts(lpszRoot), path = Parts(lpszPath);
    if (path.size() < root.size())
        return false;
    // With root /t/c, /t/cd fails at i = 1 and /t/c/../x at i = 2.
    for (size_t i = 0; i < path.size(); ++i)
        if (i < root.size() ? root[i] != path[i] : path[i] == L"." || path[i] == L"..")
            return false;
    return true;
}
