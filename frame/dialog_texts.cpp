// Texts by key from the host text file.
#include "frame/dialog_texts.h"

#include "hostlib/common/lcc.h"

#include <cwchar>
#include <iterator>

// Fetches display texts from the host text file by section and key, for a dialog's controls and
// caption or for a message box. ShowMessageByKey gets its text through LoadMessageText and so
// shares its built-in fallback; SetDialogTexts has no fallback.
void SetDialogTexts(CWnd* pDialog, LPCWSTR lpszSection, std::span<const DialogTextKey> controls,
                    LPCWSTR lpszCaptionKey) {
    wchar_t buffer[LCC_TEXT_CHARS];
    std::wmemset(buffer, 0, LCC_TEXT_CHARS);
    for (const DialogTextKey& control : controls) {
        LCC_LoadStringFromFile(buffer, lpszSection, control.lpszKey, int(std::size(buffer)));
        if (CWnd* item = pDialog->GetDlgItem(control.nID))
            item->SetWindowText(buffer);
    }
    if (lpszCaptionKey) {
        LCC_LoadStringFromFile(buffer, lpszSection, lpszCaptionKey, int(std::size(buffer)));
        pDialog->SetWindowText(buffer);
    }
}

CString LoadMessageText(LPCWSTR lpszSection, LPCWSTR lpszKey, LPCWSTR builtIn) {
    wchar_t buffer[LCC_TEXT_CHARS];
    // Clearing first means that a loader that writes nothing leaves an empty text, which the test
    // below can detect.
    std::wmemset(buffer, 0, LCC_TEXT_CHARS);
    LCC_LoadStringFromFile(buffer, lpszSection, lpszKey, int(std::size(buffer)));
    // With no built-in text, an empty string is returned.
    if (!buffer[0] && builtIn)
        return CString(builtIn);
    return CString(buffer);
}

int ShowMessageByKey(LPCWSTR lpszSection, LPCWSTR lpszKey, LPCWSTR builtIn) {
    CString text = LoadMessageText(lpszSection, lpszKey, builtIn);
    return LCC_LCAfxMessageBox(text, 0, 0, nullptr);
}
