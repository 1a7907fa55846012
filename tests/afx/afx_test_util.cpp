/*
 * Moves test data between disk, memory and archives. Paths travel as the framework's wide text and
 * are turned into UTF-8 where the standard library or the system needs them. LoadCause puts an
 * archive over bytes in memory and turns the exception raised by a read into a plain number that a
 * test can compare.
 */
#include "tests/afx/afx_test_util.h"

#include "platform/afx/file/archive.h"
#include "platform/afx/file/memfile.h"
#include "platform/kernel/text/textcodec.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace afxtest {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "afx_test_XXXXXX").string();
    // mkdtemp replaces the X characters in place, so pattern holds the real folder name only after
    // this call.
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("mkdtemp failed");
    m_path = pattern;
}

TempDir::~TempDir() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

CString TempDir::Path(const wchar_t* name) const {
    return CString(kernel::FromUtf8(m_path) + L"/" + name);
}

// A file that cannot be opened gives an empty result, just as an empty file does.
Bytes ReadAll(const CString& path) {
    std::ifstream in(kernel::ToUtf8(path.GetString()), std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteAll(const CString& path, const Bytes& bytes) {
    std::ofstream out(kernel::ToUtf8(path.GetString()), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::string Hex(const Bytes& bytes, size_t limit) {
    std::string text;
    // Two digits, a space and the terminator.
    char part[4];
    for (size_t i = 0; i < bytes.size() && i < limit; ++i) {
        std::snprintf(part, sizeof part, "%02X ", bytes[i]);
        text += part;
    }
    if (bytes.size() > limit)
        text += "... (" + std::to_string(bytes.size()) + " bytes)";
    return text;
}

int LoadCause(Bytes bytes, const std::function<void(CArchive&)>& read) {
    // The memory file works on the buffer of the by-value parameter, which lives until the
    // function returns. The archive is declared after the file and is therefore destroyed before
    // it.
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    try {
        read(ar);
    } catch (CArchiveException* e) {
        // The cause is copied first because Delete may destroy the exception object.
        int cause = e->m_cause;
        e->Delete();
        return cause;
    }
    return -1;
}

} // namespace afxtest
