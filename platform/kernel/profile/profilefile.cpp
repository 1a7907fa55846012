// The profile functions over ProfileDocument: each call reads the file afresh, so a change made by
// another process is seen at once, and each write replaces the file atomically.
#include "platform/kernel/errors/syserror.h"
#include "platform/kernel/files/regularfile.h"
#include "platform/kernel/files/tempfiles.h"
#include "platform/kernel/profile/profile.h"

#include <climits>
#include <cwchar>

namespace {

// Reads at most kMaxProfileFileBytes; nullopt (last error set) when the file cannot be opened.
std::optional<std::string> ReadFileBytes(LPCWSTR file) {
    return kernel::ReadRegularFile(kernel::NativePath(file), kernel::kMaxProfileFileBytes);
}

// A missing or unreadable file gives an empty document, so readers fall back to their defaults.
// The write function does not use this, because it must tell those two cases apart.
kernel::ProfileDocument Load(LPCWSTR file) {
    std::optional<std::string> bytes = file ? ReadFileBytes(file) : std::nullopt;
    return kernel::ProfileDocument::Parse(bytes ? *bytes : std::string());
}

// A double-zero-terminated list. When it does not fit, as many whole or cut strings as fit are kept,
// the last two characters are zeros and the result is size - 2.
DWORD CopyList(const std::vector<std::wstring>& items, LPWSTR buffer, DWORD size) {
    if (buffer == nullptr || size == 0)
        return 0;
    // There is room for one terminator only, and size - 2 further down would wrap around, as DWORD
    // is unsigned.
    if (size == 1) {
        buffer[0] = L'\0';
        return 0;
    }
    std::wstring joined;
    for (const std::wstring& item : items)
        joined += item + L'\0';
    // The list needs one zero beyond those ending its strings. "a" and "bc" join to 5 characters
    // and need size 6; with size 5, "a", a zero and "b" are kept, two zeros follow and the result
    // is 3.
    if (joined.size() + 1 <= size) {
        std::wmemcpy(buffer, joined.data(), joined.size());
        buffer[joined.size()] = L'\0';
        // An empty list has no string whose zero could be the first of the two, so the second is
        // written here.
        if (joined.empty())
            buffer[1] = L'\0';
        return static_cast<DWORD>(joined.size());
    }
    std::wmemcpy(buffer, joined.data(), size - 2);
    buffer[size - 2] = L'\0';
    buffer[size - 1] = L'\0';
    return size - 2;
}

// Cuts to size - 1 characters. With size 4 both "abc" and "abcd" store "abc" and return 3, so that
// result does not tell a full value from a cut one.
DWORD CopyValue(std::wstring_view value, LPWSTR buffer, DWORD size) {
    if (buffer == nullptr || size == 0)
        return 0;
    size_t length = value.size() < size ? value.size() : size - 1;
    std::wmemcpy(buffer, value.data(), length);
    buffer[length] = L'\0';
    return static_cast<DWORD>(length);
}

// Removes one pair only, and only when both ends are the same quote. A single quote character
// stays as it is, and two quotes alone give an empty string.
std::wstring StripQuotes(std::wstring value) {
    if (value.size() >= 2 && (value[0] == L'"' || value[0] == L'\'') && value.back() == value[0])
        return value.substr(1, value.size() - 2);
    return value;
}

std::wstring TrimTrailingSpaces(LPCWSTR text) {
    std::wstring value = text ? text : L"";
    while (!value.empty() && value.back() == L' ')
        value.pop_back();
    return value;
}

// Reads an optional sign and the digits after it, and stops at the first other character: "12abc"
// gives 12, "abc" gives 0.
long long ParseLeadingInteger(std::wstring_view text) {
    size_t i = 0;
    bool negative = i < text.size() && text[i] == L'-';
    if (i < text.size() && (text[i] == L'-' || text[i] == L'+'))
        ++i;
    long long value = 0;
    // Once another digit could overflow, the value is kept and the remaining digits are skipped.
    for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i)
        value = value > (LLONG_MAX / 10) - 10 ? value : value * 10 + (text[i] - L'0');
    return negative ? -value : value;
}

} // namespace

DWORD GetPrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR defaultValue, LPWSTR buffer, DWORD size,
                               LPCWSTR file) {
    kernel::ProfileDocument document = Load(file);
    if (section == nullptr)
        return CopyList(document.SectionNames(), buffer, size);
    if (key == nullptr)
        return CopyList(document.Keys(section).value_or(std::vector<std::wstring>{}), buffer, size);
    std::optional<std::wstring> value = document.Value(section, key);
    // Only an absent value brings in the default; one that is present but empty is returned as
    // empty.
    if (!value) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return CopyValue(TrimTrailingSpaces(defaultValue), buffer, size);
    }
    // Clearing the last error lets a caller tell a stored value that equals the default from a
    // missing key.
    SetLastError(ERROR_SUCCESS);
    return CopyValue(StripQuotes(*value), buffer, size);
}

UINT GetPrivateProfileIntW(LPCWSTR section, LPCWSTR key, INT defaultValue, LPCWSTR file) {
    if (section == nullptr || key == nullptr)
        return static_cast<UINT>(defaultValue);
    std::optional<std::wstring> value = Load(file).Value(section, key);
    if (!value)
        return static_cast<UINT>(defaultValue);
    // Keeps the low 32 bits: "-5" comes back as 4294967291 and "4294967295" unchanged. Quotes go
    // first, so a quoted number counts as a number.
    return static_cast<UINT>(static_cast<int32_t>(ParseLeadingInteger(StripQuotes(*value))));
}

DWORD GetPrivateProfileSectionW(LPCWSTR section, LPWSTR buffer, DWORD size, LPCWSTR file) {
    if (section == nullptr)
        return CopyList({}, buffer, size);
    return CopyList(Load(file).Entries(section).value_or(std::vector<std::wstring>{}), buffer, size);
}

DWORD GetPrivateProfileSectionNamesW(LPWSTR buffer, DWORD size, LPCWSTR file) {
    return CopyList(Load(file).SectionNames(), buffer, size);
}

BOOL WritePrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR value, LPCWSTR file) {
    if (file == nullptr || *file == L'\0')
        return kernel::FailWith(ERROR_INVALID_PARAMETER);
    // On the platform, a call with all three NULL flushes the profile cache. Nothing is cached
    // here, so it succeeds without doing anything.
    if (section == nullptr)
        return key == nullptr && value == nullptr ? TRUE : kernel::FailWith(ERROR_INVALID_PARAMETER);
    std::optional<std::string> bytes = ReadFileBytes(file);
    // Only a file that was not found may start as an empty document. Going on after any other
    // failure would replace an existing but unreadable file with just the new entry.
    if (!bytes && GetLastError() != ERROR_FILE_NOT_FOUND)
        return FALSE;
    kernel::ProfileDocument document = kernel::ProfileDocument::Parse(bytes ? *bytes : std::string());
    // The key is tested before the value, so a NULL key removes the whole section whatever the
    // value is.
    if (key == nullptr)
        document.RemoveSection(section);
    else if (value == nullptr)
        document.RemoveKey(section, key);
    else
        document.Set(section, key, value);
    return kernel::ReplaceFileAtomically(file, document.Serialize()) ? TRUE : FALSE;
}
