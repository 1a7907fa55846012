#include "adjust/bc_value.h"

#include "platform/kernel/text/format.h"

TypedValue ClassifyTypedValue(const CString& text) {
    if (text.IsEmpty() || text == L"-")
        return TypedValue::Zero;
    wchar_t last = text[text.GetLength() - 1];
    return last >= L'0' && last <= L'9' ? TypedValue::Number : TypedValue::Refuse;
}

bool InDegreeRange(int value) {
    return value >= kDegreeMin && value <= kDegreeMax;
}

CString FormatRangeMessage(LPCWSTR lpszFormat) {
    // As large as anything wsprintf writes, so that no text from the file is cut short of that.
    wchar_t buffer[kernel::kWsprintfLimit] = {};
    wsprintf(buffer, lpszFormat ? lpszFormat : L"", kDegreeMin, kDegreeMax);
    return CString(buffer);
}
