// CString members that search and split.
#include "platform/afx/core/cstring.h"

#include <cwchar>

namespace {

int IndexOrMissing(size_t position) {
    return position == std::wstring::npos ? -1 : static_cast<int>(position);
}

} // namespace

// A start equal to the length is refused here but accepted by the substring overload, where an
// empty substring can still match at the end.
int CString::Find(wchar_t ch, int nStart) const {
    if (nStart < 0 || nStart >= GetLength())
        return -1;
    return IndexOrMissing(m_str.find(ch, static_cast<size_t>(nStart)));
}

int CString::Find(LPCWSTR lpszSub, int nStart) const {
    if (lpszSub == nullptr || nStart < 0 || nStart > GetLength())
        return -1;
    return IndexOrMissing(m_str.find(lpszSub, static_cast<size_t>(nStart)));
}

int CString::ReverseFind(wchar_t ch) const {
    return IndexOrMissing(m_str.rfind(ch));
}

int CString::FindOneOf(LPCWSTR lpszCharSet) const {
    if (lpszCharSet == nullptr || *lpszCharSet == L'\0')
        return -1;
    return IndexOrMissing(m_str.find_first_of(lpszCharSet));
}

// iStart is the caller's cursor: start it at 0 and call until it comes back as -1. For "a,,b"
// split at ",", the calls return "a" with iStart 2, then "b" with iStart 5, and the third sets -1.
CString CString::Tokenize(LPCWSTR pszTokens, int& iStart) const {
    if (iStart < 0 || iStart >= GetLength()) {
        iStart = -1;
        return CString();
    }
    if (pszTokens == nullptr || *pszTokens == L'\0') {
        // The whole rest is one token; moving to the end makes the next call finish a loop.
        CString rest = Mid(iStart);
        iStart = GetLength();
        return rest;
    }
    // Leading delimiters are skipped, so no empty tokens are returned, and a rest made only of
    // delimiters ends the loop.
    size_t from = m_str.find_first_not_of(pszTokens, static_cast<size_t>(iStart));
    if (from == std::wstring::npos) {
        iStart = -1;
        return CString();
    }
    size_t until = m_str.find_first_of(pszTokens, from);
    if (until == std::wstring::npos)
        until = m_str.size();
    // After the last token this is one more than the length, which the range test at the top of
    // the next call catches.
    iStart = static_cast<int>(until) + 1;
    return Mid(static_cast<int>(from), static_cast<int>(until - from));
}
