// What the brightness and contrast dialog does with the text typed into one of its value fields,
// and its range message.
#pragma once

#include "platform/afx/afx.h"

inline constexpr int kDegreeMin = -100;
inline constexpr int kDegreeMax = 100;

enum class TypedValue {
    Zero,   // empty, or a minus sign typed first: the value is 0 and the text stays
    Number, // ends in a digit: read it as an integer and check its range
    Refuse, // anything else: the range message, and the previous value comes back
};
TypedValue ClassifyTypedValue(const CString& text);
bool InDegreeRange(int value);

// The text of "IDS_ERR_WRONGDEGREE" used as a format with the range's two ends. The text file's
// text may be as long as its buffer allows and may hold any conversions: the result is cut at the
// platform's formatting limit, and a conversion without a matching integer prints nothing.
CString FormatRangeMessage(LPCWSTR lpszFormat);
