// Dialog item helpers: texts, integers and button checks by control identifier.
#include "platform/user/controls.h"
#include "platform/user/dialogs.h"
#include "platform/user/user.h"
#include "platform/user/window_text.h"

#include <climits>
#include <cwctype>
#include <string>

namespace {

// Reads and writes a dialog's controls by identifier: the lookup yields the child window, then its
// window text or a button message does the work. A failed lookup here leaves
// ERROR_CONTROL_ID_NOT_FOUND as the last error. Integers travel as the control's text, so reading
// one means parsing what the control shows.
HWND ItemOrFail(HWND dialog, int id) {
    HWND item = GetDlgItem(dialog, id);
    if (!item)
        SetLastError(ERROR_CONTROL_ID_NOT_FOUND);
    return item;
}

// Parses the whole text as a decimal number (leading and trailing blanks allowed); false when it is
// not one or does not fit the range asked for.
bool ParseInteger(const std::wstring& text, bool isSigned, long long* value) {
    size_t i = 0, n = text.size();
    while (i < n && std::iswspace(wint_t(text[i])))
        ++i;
    bool negative = false;
    // In unsigned mode a sign is not consumed, so "-5" stops the digit loop at once and fails as
    // having no digits.
    if (i < n && (text[i] == L'-' || text[i] == L'+') && isSigned)
        negative = text[i++] == L'-';
    size_t digits = i;
    long long v = 0;
    for (; i < n && text[i] >= L'0' && text[i] <= L'9'; ++i) {
        v = v * 10 + (text[i] - L'0');
        // Checked per digit, so that a long run of digits cannot overflow v; the exact range
        // depends on the sign and is tested at the end.
        if (v > 0xFFFFFFFFLL)
            return false;
    }
    if (i == digits)
        return false;
    while (i < n && std::iswspace(wint_t(text[i])))
        ++i;
    if (i != n)
        return false;
    v = negative ? -v : v;
    // "2147483648" is one too many when signed but fits when unsigned; "-2147483648" still fits.
    if (isSigned ? (v < INT_MIN || v > INT_MAX) : v > UINT_MAX)
        return false;
    *value = v;
    return true;
}

} // namespace

UINT GetDlgItemTextW(HWND dialog, int id, LPWSTR buffer, int maxCount) {
    HWND item = ItemOrFail(dialog, id);
    if (!item) {
        if (buffer && maxCount > 0)
            buffer[0] = 0;
        return 0;
    }
    return UINT(GetWindowTextW(item, buffer, maxCount));
}

BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text) {
    HWND item = ItemOrFail(dialog, id);
    return item ? SetWindowTextW(item, text) : FALSE;
}

UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
    if (translated)
        *translated = FALSE;
    HWND item = ItemOrFail(dialog, id);
    long long value = 0;
    if (!item || !ParseInteger(user::WindowText(item), isSigned != FALSE, &value))
        return 0;
    if (translated)
        *translated = TRUE;
    // A negative value comes back as its unsigned bit pattern, -1 as 0xFFFFFFFF. Since 0 also
    // means failure, only `translated` tells the two apart.
    return UINT(value);
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
    std::wstring text = isSigned ? std::to_wstring(int(value)) : std::to_wstring(value);
    return SetDlgItemTextW(dialog, id, text.c_str());
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
    HWND item = ItemOrFail(dialog, id);
    if (!item)
        return FALSE;
    SendMessageW(item, BM_SETCHECK, check, 0);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
    HWND item = ItemOrFail(dialog, id);
    return item ? UINT(SendMessageW(item, BM_GETCHECK, 0, 0)) : 0;
}

BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId) {
    if (!IsWindow(dialog))
        return FALSE;
    // The wider counter lets the loop end when lastId is INT_MAX. Identifiers without a control
    // are skipped.
    for (long long id = firstId; id <= lastId; ++id)
        if (HWND item = GetDlgItem(dialog, int(id)))
            SendMessageW(item, BM_SETCHECK, id == checkId ? BST_CHECKED : BST_UNCHECKED, 0);
    return TRUE;
}
