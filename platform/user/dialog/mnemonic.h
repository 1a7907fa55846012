// The mnemonic of a control or menu text: the character after a single '&' ("&&" is a literal '&').
#pragma once

#include <cwctype>

namespace user {

inline wchar_t MnemonicOf(const wchar_t* text) {
    for (const wchar_t* p = text; p && *p; ++p) {
        if (*p != L'&')
            continue;
        if (p[1] == L'&') {
            ++p;
            continue;
        }
        return p[1] ? wchar_t(std::towupper(wint_t(p[1]))) : 0;
    }
    return 0;
}

inline bool MnemonicMatches(const wchar_t* text, wchar_t key) {
    wchar_t m = MnemonicOf(text);
    return m && m == wchar_t(std::towupper(wint_t(key)));
}

} // namespace user
