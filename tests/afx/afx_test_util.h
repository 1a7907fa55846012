// Helpers shared by the framework's tests: a private temporary folder, whole-file reads and writes,
// loads from bytes in memory, and a hex view of bytes for failure messages.
#pragma once

#include "platform/afx/core/cstring.h"

class CArchive;

#include <functional>
#include <string>
#include <vector>

namespace afxtest {

using Bytes = std::vector<unsigned char>;

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // The folder's path joined with name, as the wide text the framework takes.
    CString Path(const wchar_t* name) const;
    const std::string& Native() const { return m_path; }

private:
    std::string m_path;
};

Bytes ReadAll(const CString& path);
void WriteAll(const CString& path, const Bytes& bytes);
std::string Hex(const Bytes& bytes, size_t limit = 24);
// Runs `read` on a loading archive over the bytes; the cause of the archive exception it raises,
// -1 when it raises none.
int LoadCause(Bytes bytes, const std::function<void(CArchive&)>& read);

} // namespace afxtest
