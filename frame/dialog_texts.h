// The texts-by-key convention every dialog of the module follows at initialisation.
#pragma once

#include "platform/afx/afx.h"

#include <span>

// The section of the module's own texts in the host text file.
inline constexpr const wchar_t* kTextSection = L"DODezOzi";

// One control and the key of its text.
struct DialogTextKey {
    int nID;
    LPCWSTR lpszKey;
};

// Loads each control's text into one 520-character buffer, cleared once before the first load, and
// sets it as loaded on GetDlgItem(id) (controls the template lacks are passed over); the caption
// (when captionKey is given) is loaded and set last. A key the text file lacks leaves whatever the
// loader left in the buffer.
void SetDialogTexts(CWnd* pDialog, LPCWSTR lpszSection, std::span<const DialogTextKey> controls,
                    LPCWSTR lpszCaptionKey);

// A message text by key, loaded at the moment it is shown; an empty text becomes `builtIn` when
// there is one.
CString LoadMessageText(LPCWSTR lpszSection, LPCWSTR lpszKey, LPCWSTR builtIn = nullptr);
// Shows a message by key with the host's message box: default style, caption and help context.
int ShowMessageByKey(LPCWSTR lpszSection, LPCWSTR lpszKey, LPCWSTR builtIn = nullptr);
