// Construction, assignment, comparison, concatenation and the raw buffer of CString.
#include "platform/afx/core/cstring.h"

#include "platform/kernel/text/casemap.h"
#include "platform/kernel/text/textcodec.h"

#include <cwchar>

namespace {

// Null until a loader is installed, and LoadString returns FALSE while it is.
AfxStringLoader g_stringLoader = nullptr;

// Takes long long so that the difference of two wide characters cannot overflow.
int Sign(long long difference) {
    return difference < 0 ? -1 : difference > 0 ? 1 : 0;
}

LPCWSTR OrEmpty(LPCWSTR lpsz) {
    return lpsz ? lpsz : L"";
}

} // namespace

void AfxSetStringLoader(AfxStringLoader loader) {
    g_stringLoader = loader;
}

CString::CString(LPCWSTR lpsz) {
    // Null is ruled out first because it also passes IS_INTRESOURCE. The result of LoadString is
    // not checked, so an unknown identifier leaves the string empty.
    if (lpsz != nullptr && IS_INTRESOURCE(lpsz))
        LoadString(LOWORD(reinterpret_cast<ULONG_PTR>(lpsz)));
    else if (lpsz != nullptr)
        m_str = lpsz;
}

CString::CString(LPCSTR lpsz) {
    if (lpsz != nullptr)
        m_str = kernel::FromUtf8(lpsz);
}

// Copies exactly nLength characters without looking for a NUL, so lpch must hold that many and
// embedded NULs are kept.
CString::CString(LPCWSTR lpch, int nLength) {
    if (lpch != nullptr && nLength > 0)
        m_str.assign(lpch, static_cast<size_t>(nLength));
}

CString::CString(wchar_t ch, int nRepeat) {
    if (nRepeat > 0)
        m_str.assign(static_cast<size_t>(nRepeat), ch);
}

// Treats lpsz purely as text, with null as empty; resource identifiers are recognised by the
// constructor, not here.
CString& CString::operator=(LPCWSTR lpsz) {
    m_str = OrEmpty(lpsz);
    return *this;
}

CString& CString::operator=(LPCSTR lpsz) {
    m_str = lpsz ? kernel::FromUtf8(lpsz) : std::wstring();
    return *this;
}

CString& CString::operator=(wchar_t ch) {
    m_str.assign(1, ch);
    return *this;
}

wchar_t CString::GetAt(int nIndex) const {
    // The index equal to the length is allowed and reads as the terminator; SetAt does not accept
    // it.
    ASSERT(nIndex >= 0 && nIndex <= GetLength());
    return nIndex >= 0 && nIndex < GetLength() ? m_str[static_cast<size_t>(nIndex)] : L'\0';
}

void CString::SetAt(int nIndex, wchar_t ch) {
    ASSERT(nIndex >= 0 && nIndex < GetLength());
    if (nIndex >= 0 && nIndex < GetLength())
        m_str[static_cast<size_t>(nIndex)] = ch;
}

CString& CString::operator+=(const CString& str) {
    m_str += str.m_str;
    return *this;
}

CString& CString::operator+=(LPCWSTR lpsz) {
    m_str += OrEmpty(lpsz);
    return *this;
}

CString& CString::operator+=(wchar_t ch) {
    m_str.push_back(ch);
    return *this;
}

void CString::Append(LPCWSTR lpsz, int nLength) {
    if (lpsz != nullptr && nLength > 0)
        m_str.append(lpsz, static_cast<size_t>(nLength));
}

void CString::SetString(LPCWSTR lpsz, int nLength) {
    // Clearing first means that a null pointer or a length of zero or less leaves the string
    // empty.
    m_str.clear();
    Append(lpsz, nLength);
}

int CString::Compare(LPCWSTR lpsz) const {
    // wcscmp promises only the sign of its result, so it is reduced to -1, 0 or 1. Comparison
    // stops at the first NUL.
    return Sign(std::wcscmp(m_str.c_str(), OrEmpty(lpsz)));
}

int CString::CompareNoCase(LPCWSTR lpsz) const {
    LPCWSTR a = m_str.c_str();
    LPCWSTR b = OrEmpty(lpsz);
    for (;; ++a, ++b) {
        wchar_t ca = kernel::ToLowerChar(*a);
        wchar_t cb = kernel::ToLowerChar(*b);
        // Testing ca alone for the end is enough, as both characters are equal by then. "abc"
        // against "AB" differs at the third position, 'c' against NUL, and gives 1.
        if (ca != cb || ca == L'\0')
            return Sign(static_cast<long long>(ca) - static_cast<long long>(cb));
    }
}

LPWSTR CString::GetBuffer() {
    return m_str.data();
}

LPWSTR CString::GetBuffer(int nMinBufLength) {
    // The padding counts as text until ReleaseBuffer: GetBuffer(10) on "abc" makes GetLength() 10,
    // and ReleaseBuffer() then finds the first NUL and restores 3. A smaller request never
    // truncates.
    if (nMinBufLength > GetLength())
        m_str.resize(static_cast<size_t>(nMinBufLength), L'\0');
    return m_str.data();
}

LPWSTR CString::GetBufferSetLength(int nNewLength) {
    // Sets the exact length, cutting or padding with NULs; a negative length counts as 0.
    m_str.resize(static_cast<size_t>(nNewLength < 0 ? 0 : nNewLength), L'\0');
    return m_str.data();
}

void CString::ReleaseBuffer(int nNewLength) {
    size_t length = nNewLength < 0 ? std::wcslen(m_str.c_str()) : static_cast<size_t>(nNewLength);
    ASSERT(length <= m_str.size());
    // Can only shorten: a length above the current size is held to that size.
    m_str.resize(length < m_str.size() ? length : m_str.size());
}

void CString::Preallocate(int nLength) {
    // Reserves capacity only; the length and text do not change.
    if (nLength > 0)
        m_str.reserve(static_cast<size_t>(nLength));
}

BOOL CString::LoadString(UINT nID) {
    // Loaded into a local so that a failed lookup leaves the current text intact.
    std::wstring text;
    if (g_stringLoader == nullptr || !g_stringLoader(nID, text))
        return FALSE;
    m_str = std::move(text);
    return TRUE;
}

kernel::FormatArg MakeFormatArg(const CString& str) {
    return kernel::MakeFormatArg(str.GetString());
}

// Compares the whole stored text, including anything after an embedded NUL.
bool operator==(const CString& a, const CString& b) {
    return a.Str() == b.Str();
}

bool operator==(const CString& a, LPCWSTR b) {
    return a.Compare(b) == 0;
}

std::strong_ordering operator<=>(const CString& a, const CString& b) {
    // Turns the -1, 0 or 1 of Compare into an ordering, from which the compiler derives <, <=, >
    // and >=.
    return a.Compare(b) <=> 0;
}

std::strong_ordering operator<=>(const CString& a, LPCWSTR b) {
    return a.Compare(b) <=> 0;
}

CString operator+(const CString& a, const CString& b) {
    // Joining through Str() uses the stored lengths, so embedded NULs survive.
    return CString(a.Str() + b.Str());
}

CString operator+(const CString& a, LPCWSTR b) {
    return CString(a.Str() + OrEmpty(b));
}

CString operator+(LPCWSTR a, const CString& b) {
    return CString(OrEmpty(a) + b.Str());
}

CString operator+(const CString& a, wchar_t b) {
    return CString(a.Str() + b);
}

CString operator+(wchar_t a, const CString& b) {
    return CString(a + b.Str());
}
