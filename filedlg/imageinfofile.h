// The image information file of the thumbnail cache: one line of four decimal integers (type code,
// horizontal pixels per metre, width, height) separated by spaces and ended by "\r\n".
#pragma once

#include <string>
#include <string_view>

struct ImageInfoRecord {
    int nType = -1;
    long lXPelsPerMeter = 0;
    long lWidth = 0;
    long lHeight = 0;
};

// The most of a file the reader looks at; a longer file is damaged.
constexpr size_t kMaxImageInfoBytes = 128;

std::string FormatImageInfo(const ImageInfoRecord& record);
// True when the text holds the four numbers, each in the range of a 32-bit int, separated and
// followed only by white space; record is untouched otherwise.
bool ParseImageInfo(std::string_view text, ImageInfoRecord* record);

// The file's whole text (at most kMaxImageInfoBytes + 1 bytes), false when it cannot be opened.
bool ReadImageInfoText(const wchar_t* path, std::string* text);
bool WriteImageInfoText(const wchar_t* path, const std::string& text);
