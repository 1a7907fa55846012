// The parsed host text file: sections of key=value lines. Section and key names compare without
// regard to ASCII case, as the platform's profile files do; the first of two equal keys wins.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace lcc {

class TextTable {
public:
    // Parses UTF-8 text: an optional byte-order mark, "[section]" lines, "key=value" lines, and
    // comment lines starting with ';' or '#'. Names and values are trimmed of blanks; a value
    // enclosed in double quotes loses them and keeps the blanks inside. Lines before the first
    // section and lines without '=' are ignored.
    static TextTable Parse(std::string_view utf8);

    // The value under key in section, or nullptr when there is none.
    const std::wstring* Find(std::wstring_view section, std::wstring_view key) const;

    size_t size() const { return m_values.size(); }

private:
    static std::wstring entryName(std::wstring_view section, std::wstring_view key);
    void parseLine(std::wstring_view line, const std::wstring& section);

    std::unordered_map<std::wstring, std::wstring> m_values;
};

} // namespace lcc
