// Profile (INI) files: UTF-8 text of [sections] and key=value lines. Sections and keys compare
// case-insensitively, white space around names and values is trimmed, lines starting with ';' are
// comments, the first of duplicate sections and keys is the one found, and a damaged file is read as
// far as its lines make sense. Writes keep every other line as it was and replace the file atomically.
#pragma once

#include "platform/kernel/wintypes.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Missing section or key: the default. A value that does not start with a number gives 0.
UINT GetPrivateProfileIntW(LPCWSTR section, LPCWSTR key, INT defaultValue, LPCWSTR file);
// NULL section lists the section names, NULL key the section's keys, as double-zero-terminated lists
// (cut lists return size - 2); otherwise the value with one pair of enclosing quotes removed, or the
// default without its trailing spaces, cut to size - 1 characters (returning size - 1).
DWORD GetPrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR defaultValue, LPWSTR buffer, DWORD size,
                               LPCWSTR file);
// The section's lines as "key=value" strings in a double-zero-terminated list.
DWORD GetPrivateProfileSectionW(LPCWSTR section, LPWSTR buffer, DWORD size, LPCWSTR file);
DWORD GetPrivateProfileSectionNamesW(LPWSTR buffer, DWORD size, LPCWSTR file);
// NULL value deletes the key, NULL key deletes the section; the file is created when missing.
BOOL WritePrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR value, LPCWSTR file);

#define GetPrivateProfileInt GetPrivateProfileIntW
#define GetPrivateProfileString GetPrivateProfileStringW
#define GetPrivateProfileSection GetPrivateProfileSectionW
#define GetPrivateProfileSectionNames GetPrivateProfileSectionNamesW
#define WritePrivateProfileString WritePrivateProfileStringW

namespace kernel {

// The parsed file. Every line is kept so that writing changes only what it must.
struct ProfileLine {
    enum class Kind { Other, Section, Entry };
    Kind kind = Kind::Other;
    std::wstring name; // section name or key, trimmed
    std::wstring value;
    std::wstring raw;
};

class ProfileDocument {
public:
    static ProfileDocument Parse(std::string_view utf8);
    std::string Serialize() const;

    std::vector<std::wstring> SectionNames() const;
    // Keys of the first section of that name; nullopt when there is no such section.
    std::optional<std::vector<std::wstring>> Keys(std::wstring_view section) const;
    std::optional<std::wstring> Value(std::wstring_view section, std::wstring_view key) const;
    // Entry lines of the section as "key=value".
    std::optional<std::vector<std::wstring>> Entries(std::wstring_view section) const;

    void Set(std::wstring_view section, std::wstring_view key, std::wstring_view value);
    void RemoveKey(std::wstring_view section, std::wstring_view key);
    void RemoveSection(std::wstring_view section);

private:
    // Index of the first header line of the section, and one past its last line.
    std::optional<std::pair<size_t, size_t>> FindSection(std::wstring_view section) const;

    std::vector<ProfileLine> m_lines;
    std::string m_lineEnd = "\n";
};

// Largest profile file read; the rest of a larger file is ignored.
constexpr size_t kMaxProfileFileBytes = 16u << 20;

} // namespace kernel
