// Conversions between the wide strings of the platform (wchar_t, 32 bits) and the byte encodings it
// meets: UTF-8 for paths and text files, UTF-16LE for archives, Windows-1252 for one-byte archive text.
#pragma once

#include <string>
#include <string_view>

namespace kernel {

// The one conversion of paths and text files. Bytes round-trip exactly: each byte of an invalid
// sequence becomes a code point of its own (an escaped byte), which ToUtf8 turns back into that
// byte, so a file name that is not valid UTF-8 names the same file after a trip through wide text.
// ToUtf8 writes any other character it cannot encode (a surrogate, a value past U+10FFFF) as U+FFFD.
std::wstring FromUtf8(std::string_view bytes);
std::string ToUtf8(std::wstring_view text);
bool IsEscapedByte(wchar_t c);
// What the screen shows for text: an escaped byte shows as U+FFFD.
wchar_t DisplayChar(wchar_t c);
std::wstring ForDisplay(std::wstring_view text);

// A character outside the basic plane becomes a surrogate pair; a lone surrogate in the input stays
// one code unit so that archive lengths still match what was read.
std::u16string ToUtf16(std::wstring_view text);
std::wstring FromUtf16(std::u16string_view units);

std::wstring FromCp1252(std::string_view bytes);

} // namespace kernel
