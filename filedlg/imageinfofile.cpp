// The one reader and writer of the information file format.
#include "filedlg/imageinfofile.h"

#include "platform/kernel/files/crtfile.h"

#include <cctype>
#include <climits>
#include <cstdio>

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// One decimal integer after optional white space, as the scanf family reads "%d", bounded to int.
bool ReadInt(std::string_view text, size_t* pos, long* value) {
    // Works on a copy of the position, so a failed read leaves both *pos and *value as they were.
    size_t p = *pos;
    while (p < text.size() && IsSpace(text[p]))
        ++p;
    bool negative = false;
    if (p < text.size() && (text[p] == '-' || text[p] == '+'))
        negative = text[p++] == '-';
    size_t digits = p;
    long long v = 0;
    while (p < text.size() && std::isdigit(static_cast<unsigned char>(text[p]))) {
        // The check after each digit keeps v far from overflow however long the digit run is. It
        // lets 2147483648 through because "-2147483648" is valid; without the minus sign the range
        // check after the loop refuses that value.
        v = v * 10 + (text[p++] - '0');
        if (v > static_cast<long long>(INT_MAX) + 1)
            return false;
    }
    // No digits were read, as with empty text, a lone "-" or a letter.
    if (p == digits)
        return false;
    v = negative ? -v : v;
    if (v > INT_MAX || v < INT_MIN)
        return false;
    *value = static_cast<long>(v);
    *pos = p;
    return true;
}

} // namespace

std::string FormatImageInfo(const ImageInfoRecord& record) {
    char line[64];
    // Four 32-bit values need at most 4 x 11 characters plus three spaces and "\r\n", 49 in all,
    // so they fit the 64-byte line.
    std::snprintf(line, sizeof line, "%d %ld %ld %ld\r\n", record.nType, record.lXPelsPerMeter, record.lWidth,
                  record.lHeight);
    return line;
}

bool ParseImageInfo(std::string_view text, ImageInfoRecord* record) {
    if (text.size() > kMaxImageInfoBytes)
        return false;
    long values[4];
    size_t pos = 0;
    for (long& value : values)
        if (!ReadInt(text, &pos, &value))
            return false;
    while (pos < text.size() && IsSpace(text[pos]))
        ++pos;
    // Anything but white space after the fourth number, such as a fifth one, refuses the whole
    // text.
    if (pos != text.size())
        return false;
    *record = ImageInfoRecord{static_cast<int>(values[0]), values[1], values[2], values[3]};
    return true;
}

bool ReadImageInfoText(const wchar_t* path, std::string* text) {
    FILE* file = _wfopen(path, L"rt");
    if (!file)
        return false;
    // The extra byte lets an overlong file show itself: 129 bytes come back and ParseImageInfo
    // refuses them by size.
    char buffer[kMaxImageInfoBytes + 1];
    size_t count = std::fread(buffer, 1, sizeof buffer, file);
    std::fclose(file);
    text->assign(buffer, count);
    return true;
}

bool WriteImageInfoText(const wchar_t* path, const std::string& text) {
    FILE* file = _wfopen(path, L"wt");
    if (!file)
        return false;
    std::fseek(file, 0, SEEK_SET);
    bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // fclose comes first so that the file is closed even after a short write, and buffered data
    // that fails to reach the disk also counts as failure.
    return std::fclose(file) == 0 && ok;
}
