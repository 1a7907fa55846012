#include "platform/kernel/profile/profile.h"
#include "platform/kernel/text/casemap.h"
#include "platform/kernel/text/textcodec.h"

namespace kernel {
namespace {

// The newline is absent because Parse has already split the text at it.
bool IsBlank(wchar_t c) {
    return c == L' ' || c == L'\t' || c == L'\r' || c == L'\v' || c == L'\f';
}

std::wstring Trim(std::wstring_view text) {
    size_t start = 0;
    while (start < text.size() && IsBlank(text[start]))
        ++start;
    size_t end = text.size();
    while (end > start && IsBlank(text[end - 1]))
        --end;
    return std::wstring(text.substr(start, end - start));
}

// Case is mapped character by character, so names of different length can be rejected at once.
bool SameName(std::wstring_view a, std::wstring_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (ToLowerChar(a[i]) != ToLowerChar(b[i]))
            return false;
    }
    return true;
}

ProfileLine ParseLine(std::wstring_view raw) {
    ProfileLine line;
    line.raw = raw;
    std::wstring text = Trim(raw);
    // Blank lines and comments stay Kind::Other, which lookups skip and Serialize still writes
    // back.
    if (text.empty() || text[0] == L';')
        return line;
    if (text[0] == L'[') {
        size_t close = text.find(L']');
        line.kind = ProfileLine::Kind::Section;
        // The length close - 1 leaves out both brackets: in "[ab]" close is 3 and the name has 2
        // characters. Without a closing bracket the rest of the line is the name, and text after
        // the bracket survives only in raw.
        line.name = Trim(std::wstring_view(text).substr(1, close == std::wstring::npos ? close : close - 1));
        return line;
    }
    size_t equals = text.find(L'=');
    line.kind = ProfileLine::Kind::Entry;
    // The first '=' splits the line, so "a=b=c" is key a with value "b=c". With no '=' the npos
    // length takes the whole line as a key with an empty value.
    line.name = Trim(std::wstring_view(text).substr(0, equals));
    if (equals != std::wstring::npos)
        line.value = Trim(std::wstring_view(text).substr(equals + 1));
    return line;
}

// Raw is built from the same parts as name and value, so what is saved is what lookups return.
ProfileLine MakeEntry(std::wstring_view key, std::wstring_view value) {
    ProfileLine line;
    line.kind = ProfileLine::Kind::Entry;
    line.name = key;
    line.value = value;
    line.raw = std::wstring(key) + L"=" + std::wstring(value);
    return line;
}

} // namespace

ProfileDocument ProfileDocument::Parse(std::string_view utf8) {
    ProfileDocument document;
    if (utf8.size() > kMaxProfileFileBytes)
        utf8 = utf8.substr(0, kMaxProfileFileBytes);
    // Every leading byte-order mark goes: one left in the text would vanish on the next read and change
    // what the first line means.
    while (utf8.starts_with("\xEF\xBB\xBF"))
        utf8.remove_prefix(3);
    size_t firstEnd = utf8.find('\n');
    if (firstEnd != std::string_view::npos && firstEnd > 0 && utf8[firstEnd - 1] == '\r')
        document.m_lineEnd = "\r\n";
    std::wstring text = FromUtf8(utf8);
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(L'\n', start);
        size_t stop = end == std::wstring::npos ? text.size() : end;
        std::wstring_view raw = std::wstring_view(text).substr(start, stop - start);
        // Every carriage return at a line's end goes, not one: one kept would be read as the line's
        // end once the line is written back, and each write would shorten the line again.
        while (raw.ends_with(L'\r'))
            raw.remove_suffix(1);
        document.m_lines.push_back(ParseLine(raw));
        start = stop + 1;
    }
    return document;
}

std::string ProfileDocument::Serialize() const {
    std::string out;
    for (const ProfileLine& line : m_lines)
        out += ToUtf8(line.raw) + m_lineEnd;
    return out;
}

// The end is exclusive and is the next header or the end of the document: for the lines [a], x=1,
// [b] the section a is {0, 2}. Lines before the first header belong to no section.
std::optional<std::pair<size_t, size_t>> ProfileDocument::FindSection(std::wstring_view section) const {
    for (size_t i = 0; i < m_lines.size(); ++i) {
        if (m_lines[i].kind != ProfileLine::Kind::Section || !SameName(m_lines[i].name, section))
            continue;
        size_t end = i + 1;
        while (end < m_lines.size() && m_lines[end].kind != ProfileLine::Kind::Section)
            ++end;
        return std::pair{i, end};
    }
    return std::nullopt;
}

std::vector<std::wstring> ProfileDocument::SectionNames() const {
    std::vector<std::wstring> names;
    for (const ProfileLine& line : m_lines) {
        if (line.kind != ProfileLine::Kind::Section)
            continue;
        bool seen = false;
        // Names differing only in case count as one, and the first spelling is kept, matching the
        // section that FindSection would return.
        for (const std::wstring& name : names)
            seen |= SameName(name, line.name);
        if (!seen)
            names.push_back(line.name);
    }
    return names;
}

std::optional<std::vector<std::wstring>> ProfileDocument::Keys(std::wstring_view section) const {
    auto range = FindSection(section);
    // A missing section gives nullopt, while a section without keys gives an empty list.
    if (!range)
        return std::nullopt;
    std::vector<std::wstring> keys;
    for (size_t i = range->first + 1; i < range->second; ++i) {
        if (m_lines[i].kind != ProfileLine::Kind::Entry)
            continue;
        bool seen = false;
        for (const std::wstring& key : keys)
            seen |= SameName(key, m_lines[i].name);
        if (!seen)
            keys.push_back(m_lines[i].name);
    }
    return keys;
}

std::optional<std::wstring> ProfileDocument::Value(std::wstring_view section, std::wstring_view key) const {
    auto range = FindSection(section);
    // The range is tested in the loop condition too, so a missing section skips the loop and falls
    // through to nullopt.
    for (size_t i = range ? range->first + 1 : 0; range && i < range->second; ++i) {
        if (m_lines[i].kind == ProfileLine::Kind::Entry && SameName(m_lines[i].name, key))
            return m_lines[i].value;
    }
    return std::nullopt;
}

std::optional<std::vector<std::wstring>> ProfileDocument::Entries(std::wstring_view section) const {
    auto range = FindSection(section);
    if (!range)
        return std::nullopt;
    std::vector<std::wstring> entries;
    for (size_t i = range->first + 1; i < range->second; ++i) {
        // Duplicate keys are all listed here, unlike in Keys, and a line without '=' comes out as
        // "name=".
        if (m_lines[i].kind == ProfileLine::Kind::Entry)
            entries.push_back(m_lines[i].name + L"=" + m_lines[i].value);
    }
    return entries;
}

void ProfileDocument::Set(std::wstring_view section, std::wstring_view key, std::wstring_view value) {
    auto range = FindSection(section);
    if (!range) {
        ProfileLine header;
        header.kind = ProfileLine::Kind::Section;
        header.name = section;
        header.raw = L"[" + std::wstring(section) + L"]";
        m_lines.push_back(header);
        m_lines.push_back(MakeEntry(key, value));
        return;
    }
    // Ends up just past the last entry, or past the header if there is none, so a new key goes
    // before trailing blank lines and comments. With [a], x=1, a blank line and [b], it is
    // inserted at index 2.
    size_t insertAt = range->first + 1;
    for (size_t i = range->first + 1; i < range->second; ++i) {
        if (m_lines[i].kind != ProfileLine::Kind::Entry)
            continue;
        if (SameName(m_lines[i].name, key)) {
            // The spelling of the key in the file is kept. The new line is complete before it is
            // assigned, so reading the old name here is fine.
            m_lines[i] = MakeEntry(m_lines[i].name, value);
            return;
        }
        insertAt = i + 1;
    }
    m_lines.insert(m_lines.begin() + static_cast<ptrdiff_t>(insertAt), MakeEntry(key, value));
}

void ProfileDocument::RemoveKey(std::wstring_view section, std::wstring_view key) {
    auto range = FindSection(section);
    for (size_t i = range ? range->first + 1 : 0; range && i < range->second; ++i) {
        if (m_lines[i].kind == ProfileLine::Kind::Entry && SameName(m_lines[i].name, key)) {
            // Erasing shifts the later lines and makes the range stale, so the function returns at
            // once.
            m_lines.erase(m_lines.begin() + static_cast<ptrdiff_t>(i));
            return;
        }
    }
}

void ProfileDocument::RemoveSection(std::wstring_view section) {
    // Erasing the first section would let a later duplicate be found in its place, so the search
    // repeats until no section of that name is left.
    while (auto range = FindSection(section)) {
        m_lines.erase(m_lines.begin() + static_cast<ptrdiff_t>(range->first),
                      m_lines.begin() + static_cast<ptrdiff_t>(range->second));
    }
}

} // namespace kernel
