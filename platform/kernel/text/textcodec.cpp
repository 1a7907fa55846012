#include "platform/kernel/text/textcodec.h"

namespace kernel {

namespace {

constexpr wchar_t kReplacement = 0xFFFD;
// An undecodable byte b stands for itself as U+DC00 + b (U+DC80 to U+DCFF): a lone low surrogate,
// which no valid UTF-8 decodes to, so the mapping back to bytes is exact.
constexpr wchar_t kEscapeBase = 0xDC00;

// Continuation bytes have the form 10xxxxxx, so only the top two bits are tested.
bool isContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

} // namespace

std::wstring FromUtf8(std::string_view bytes) {
    std::wstring out;
    out.reserve(bytes.size());
    size_t i = 0;
    while (i < bytes.size()) {
        unsigned char c = static_cast<unsigned char>(bytes[i]);
        int extra = c < 0x80             ? 0
                    : (c & 0xE0) == 0xC0 ? 1
                    : (c & 0xF0) == 0xE0 ? 2
                    : (c & 0xF8) == 0xF0 ? 3
                                         : -1;
        if (extra < 0 || i + extra >= bytes.size()) {
            out.push_back(extra == 0 ? wchar_t(c) : wchar_t(kEscapeBase + c));
            ++i;
            continue;
        }
        uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            unsigned char n = static_cast<unsigned char>(bytes[i + k]);
            if (!isContinuation(n)) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (n & 0x3F);
        }
        static const uint32_t minimum[] = {0, 0x80, 0x800, 0x10000};
        if (!ok || cp < minimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(wchar_t(kEscapeBase + c));
            ++i;
            continue;
        }
        out.push_back(wchar_t(cp));
        i += extra + 1;
    }
    return out;
}

std::string ToUtf8(std::wstring_view text) {
    std::string out;
    out.reserve(text.size());
    for (wchar_t wc : text) {
        uint32_t cp = uint32_t(wc);
        if (IsEscapedByte(wc)) {
            out.push_back(char(cp - kEscapeBase));
            continue;
        }
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            cp = kReplacement;
        if (cp < 0x80) {
            out.push_back(char(cp));
        } else if (cp < 0x800) {
            out.push_back(char(0xC0 | (cp >> 6)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(char(0xE0 | (cp >> 12)));
            out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(char(0xF0 | (cp >> 18)));
            out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

bool IsEscapedByte(wchar_t c) {
    return uint32_t(c) >= kEscapeBase + 0x80 && uint32_t(c) <= kEscapeBase + 0xFF;
}

wchar_t DisplayChar(wchar_t c) {
    return IsEscapedByte(c) ? kReplacement : c;
}

std::wstring ForDisplay(std::wstring_view text) {
    std::wstring out(text);
    for (wchar_t& c : out)
        c = DisplayChar(c);
    return out;
}

std::u16string ToUtf16(std::wstring_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (wchar_t wc : text) {
        uint32_t cp = uint32_t(wc);
        if (cp >= 0x10000 && cp <= 0x10FFFF) {
            // The remaining 20 bits are split in two halves: 0x1F600 becomes 0xF600, then D83D and
            // DE00.
            cp -= 0x10000;
            out.push_back(char16_t(0xD800 | (cp >> 10)));
            out.push_back(char16_t(0xDC00 | (cp & 0x3FF)));
        } else {
            out.push_back(char16_t(cp > 0x10FFFF ? kReplacement : cp));
        }
    }
    return out;
}

std::wstring FromUtf16(std::u16string_view units) {
    std::wstring out;
    out.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        char16_t u = units[i];
        // The bound is tested before the next unit is read, so a high surrogate at the end of the
        // input is kept as it is.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            out.push_back(
                wchar_t(0x10000 + ((uint32_t(u) - 0xD800) << 10) + (uint32_t(units[i + 1]) - 0xDC00)));
            ++i;
        } else {
            out.push_back(wchar_t(u));
        }
    }
    return out;
}

std::wstring FromCp1252(std::string_view bytes) {
    // 0x80..0x9F differ from Latin-1; the five undefined positions map to themselves as the platform does.
    static const char16_t high[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                      0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    std::wstring out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        // Plain char may be signed; without this cast bytes from 0x80 up would be negative and
        // miss both the range test and the table.
        unsigned char c = static_cast<unsigned char>(ch);
        out.push_back(c >= 0x80 && c < 0xA0 ? wchar_t(high[c - 0x80]) : wchar_t(c));
    }
    return out;
}

} // namespace kernel
