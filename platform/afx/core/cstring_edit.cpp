// CString members that cut, change case, replace and trim.
#include "platform/afx/core/cstring.h"

#include "platform/kernel/text/casemap.h"

#include <algorithm>
#include <cwchar>

namespace {

// The range from \t to \r also takes in \n, \v and \f. Other Unicode spaces, such as U+00A0, are
// not trimmed.
bool IsTrimSpace(wchar_t ch) {
    return ch == L' ' || (ch >= L'\t' && ch <= L'\r');
}

// The null character is ruled out first because wcschr also matches the terminator, which would
// make an embedded null a member of every set. A null set contains nothing.
bool InSet(LPCWSTR set, wchar_t ch) {
    return set != nullptr && ch != L'\0' && std::wcschr(set, ch) != nullptr;
}

template <class Pred> void TrimLeftWhile(std::wstring& text, Pred drop) {
    size_t first = 0;
    while (first < text.size() && drop(text[first]))
        ++first;
    // A single erase after the scan moves the remaining text once. If every character was dropped,
    // first equals size() and the text becomes empty.
    text.erase(0, first);
}

template <class Pred> void TrimRightWhile(std::wstring& text, Pred drop) {
    size_t end = text.size();
    // Testing end > 0 first keeps text[end - 1] from being read, and the unsigned index from
    // wrapping, once nothing is left.
    while (end > 0 && drop(text[end - 1]))
        --end;
    text.erase(end);
}

int Clamp(int value, int low, int high) {
    return value < low ? low : value > high ? high : value;
}

} // namespace

CString CString::Mid(int nFirst) const {
    return Mid(nFirst, GetLength());
}

// Arguments out of range are clamped, not rejected, and first is settled before count because the
// room left depends on it. On "abcde", Mid(3, 10) gives "de", Mid(-2, 2) gives "ab" and Mid(9, 1)
// is empty. Without the clamp, substr would throw for a start past the end.
CString CString::Mid(int nFirst, int nCount) const {
    int first = Clamp(nFirst, 0, GetLength());
    int count = Clamp(nCount, 0, GetLength() - first);
    return CString(m_str.substr(static_cast<size_t>(first), static_cast<size_t>(count)));
}

CString CString::Left(int nCount) const {
    return Mid(0, nCount);
}

CString CString::Right(int nCount) const {
    int count = Clamp(nCount, 0, GetLength());
    return Mid(GetLength() - count, count);
}

// wcsspn and wcscspn work on C strings, so an embedded null character ends the span. They need a
// real set, hence the replacement for a null pointer.
CString CString::SpanIncluding(LPCWSTR lpszCharSet) const {
    return Left(static_cast<int>(std::wcsspn(m_str.c_str(), lpszCharSet ? lpszCharSet : L"")));
}

CString CString::SpanExcluding(LPCWSTR lpszCharSet) const {
    return Left(static_cast<int>(std::wcscspn(m_str.c_str(), lpszCharSet ? lpszCharSet : L"")));
}

// Each character is overwritten in place, so the length stays the same and a mapping from one
// character to several cannot be expressed.
CString& CString::MakeUpper() {
    for (wchar_t& ch : m_str)
        ch = kernel::ToUpperChar(ch);
    return *this;
}

CString& CString::MakeLower() {
    for (wchar_t& ch : m_str)
        ch = kernel::ToLowerChar(ch);
    return *this;
}

CString& CString::MakeReverse() {
    std::reverse(m_str.begin(), m_str.end());
    return *this;
}

// The result counts matches, so it can be above zero even when chOld equals chNew and the text
// stays as it was.
int CString::Replace(wchar_t chOld, wchar_t chNew) {
    int count = 0;
    for (wchar_t& ch : m_str)
        if (ch == chOld) {
            ch = chNew;
            ++count;
        }
    return count;
}

int CString::Replace(LPCWSTR lpszOld, LPCWSTR lpszNew) {
    // An empty search string would match at every position without moving start forward, and the
    // loop below would never end.
    if (lpszOld == nullptr || *lpszOld == L'\0')
        return 0;
    std::wstring_view from(lpszOld);
    std::wstring_view to(lpszNew ? lpszNew : L"");
    // The result is built apart from m_str, so inserted text is not searched again: replacing "a"
    // with "aa" in "aba" gives "aabaa" and returns 2. It also keeps from and to valid during the
    // loop if they point into this string.
    std::wstring result;
    int count = 0;
    size_t start = 0;
    for (size_t hit; (hit = m_str.find(from, start)) != std::wstring::npos; start = hit + from.size()) {
        result.append(m_str, start, hit - start).append(to);
        ++count;
    }
    // Here start is just past the last match, so this adds the unmatched tail. Without a match
    // m_str is left untouched.
    if (count > 0)
        m_str = result.append(m_str, start);
    return count;
}

int CString::Remove(wchar_t ch) {
    size_t before = m_str.size();
    std::erase(m_str, ch);
    return static_cast<int>(before - m_str.size());
}

int CString::Insert(int nIndex, wchar_t ch) {
    m_str.insert(static_cast<size_t>(Clamp(nIndex, 0, GetLength())), 1, ch);
    return GetLength();
}

// A negative index inserts at the front and one past the end appends. A null lpsz changes nothing,
// and the current length is still returned.
int CString::Insert(int nIndex, LPCWSTR lpsz) {
    if (lpsz != nullptr)
        m_str.insert(static_cast<size_t>(Clamp(nIndex, 0, GetLength())), lpsz);
    return GetLength();
}

// Clamped like Mid: on "abcde", Delete(3, 10) removes "de" and returns the new length, 3.
int CString::Delete(int nIndex, int nCount) {
    int first = Clamp(nIndex, 0, GetLength());
    int count = Clamp(nCount, 0, GetLength() - first);
    m_str.erase(static_cast<size_t>(first), static_cast<size_t>(count));
    return GetLength();
}

// Trimming the right end first leaves fewer characters for the erase at the front to move.
CString& CString::Trim() {
    return TrimRight().TrimLeft();
}

CString& CString::Trim(wchar_t chTarget) {
    return TrimRight(chTarget).TrimLeft(chTarget);
}

// The targets are a set of single characters, not a prefix or suffix: Trim(L"ab") turns "abcba"
// into "c".
CString& CString::Trim(LPCWSTR lpszTargets) {
    return TrimRight(lpszTargets).TrimLeft(lpszTargets);
}

CString& CString::TrimLeft() {
    TrimLeftWhile(m_str, IsTrimSpace);
    return *this;
}

CString& CString::TrimLeft(wchar_t chTarget) {
    TrimLeftWhile(m_str, [chTarget](wchar_t ch) { return ch == chTarget; });
    return *this;
}

CString& CString::TrimLeft(LPCWSTR lpszTargets) {
    TrimLeftWhile(m_str, [lpszTargets](wchar_t ch) { return InSet(lpszTargets, ch); });
    return *this;
}

CString& CString::TrimRight() {
    TrimRightWhile(m_str, IsTrimSpace);
    return *this;
}

CString& CString::TrimRight(wchar_t chTarget) {
    TrimRightWhile(m_str, [chTarget](wchar_t ch) { return ch == chTarget; });
    return *this;
}

CString& CString::TrimRight(LPCWSTR lpszTargets) {
    TrimRightWhile(m_str, [lpszTargets](wchar_t ch) { return InSet(lpszTargets, ch); });
    return *this;
}
