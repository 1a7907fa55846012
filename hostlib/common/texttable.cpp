/*
 * Turns the UTF-8 text of a profile file into one flat hash map and answers lookups from it.
 * Parsing decodes the whole text, then walks its lines with the current section in hand and stores
 * a value under a single name folded from section and key. Lookups build their name with the same
 * function, so stored and requested names meet only while both sides go through it.
 */
#include "hostlib/common/texttable.h"

#include "platform/kernel/textcodec.h"

namespace lcc {

namespace {

// The carriage return counts as a blank so that lines ending in CR LF lose it; the line feed is
// absent because Parse splits on it.
bool isBlank(wchar_t c) {
    return c == L' ' || c == L'\t' || c == L'\r' || c == L'\v' || c == L'\f';
}

std::wstring_view trim(std::wstring_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::wstring_view unquote(std::wstring_view value) {
    // Two characters are required so that a lone quote is not taken for both ends.
    if (value.size() >= 2 && value.front() == L'"' && value.back() == L'"')
        return value.substr(1, value.size() - 2);
    return value;
}

wchar_t foldAscii(wchar_t c) {
    return c >= L'A' && c <= L'Z' ? wchar_t(c - L'A' + L'a') : c;
}

std::string_view withoutByteOrderMark(std::string_view utf8) {
    if (utf8.starts_with("\xEF\xBB\xBF"))
        utf8.remove_prefix(3);
    return utf8;
}

} // namespace

TextTable TextTable::Parse(std::string_view utf8) {
    TextTable table;
    std::wstring text = kernel::FromUtf8(withoutByteOrderMark(utf8));
    std::wstring section;
    bool inSection = false;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(L'\n', start);
        if (end == std::wstring::npos)
            end = text.size();
        std::wstring_view line = trim(std::wstring_view(text).substr(start, end - start));
        if (line.starts_with(L'[')) {
            size_t close = line.find(L']');
            // Without a closing bracket the rest of the line is the name; for [ab] close is 3 and
            // two characters are taken.
            section = trim(line.substr(1, close == std::wstring_view::npos ? close : close - 1));
            inSection = true;
        } else if (inSection) {
            table.parseLine(line, section);
        }
        start = end + 1;
    }
    return table;
}

void TextTable::parseLine(std::wstring_view line, const std::wstring& section) {
    if (line.empty() || line.front() == L';' || line.front() == L'#')
        return;
    size_t equals = line.find(L'=');
    if (equals == std::wstring_view::npos)
        return;
    std::wstring_view key = trim(line.substr(0, equals));
    if (key.empty())
        return;
    std::wstring_view value = unquote(trim(line.substr(equals + 1)));
    // try_emplace leaves an entry that is already there untouched, so a later duplicate is
    // dropped.
    m_values.try_emplace(entryName(section, key), value);
}

const std::wstring* TextTable::Find(std::wstring_view section, std::wstring_view key) const {
    // The returned pointer leads into the map and lasts no longer than the table.
    auto found = m_values.find(entryName(section, key));
    return found == m_values.end() ? nullptr : &found->second;
}

// Section names hold no line break, so one joins section and key without ambiguity.
std::wstring TextTable::entryName(std::wstring_view section, std::wstring_view key) {
    std::wstring name;
    name.reserve(section.size() + key.size() + 1);
    for (wchar_t c : section)
        name.push_back(foldAscii(c));
    name.push_back(L'\n');
    for (wchar_t c : key)
        name.push_back(foldAscii(c));
    return name;
}

} // namespace lcc
