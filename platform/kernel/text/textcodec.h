// Conversions between the wide strings of the platform (wchar_t, 32 bits) and the byte encodings it
// meets: UTF-8 for paths and text files, UTF-16LE for archives, Windows-1252 for one-byte archive text.
#pragma once

#include <string>
#include <string_view>

namespace kernel {

// Invalid sequences become U+FFFD; nothing is dropped silently.
std::wstring FromUtf8(std::string_view bytes);
std::string ToUtf8(std::wstring_view text);

// A character outside the basic plane becomes a surrogate pair; a lone surrogate in the input stays
// one code unit so that archive lengths still match what was read.
std::u16string ToUtf16(std::wstring_view text);
std::wstring FromUtf16(std::u16string_view units);

std::wstring FromCp1252(std::string_view bytes);

} // namespace kernel
