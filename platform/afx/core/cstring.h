// The framework's wide string. Narrow text given to it is taken as UTF-8 (where the original platform
// would use the ANSI code page), since every narrow literal and path in this project is UTF-8.
#pragma once

#include "platform/afx/afxdefs.h"
#include "platform/kernel/text/format.h"

#include <compare>
#include <string>

class CString {
public:
    CString() = default;
    CString(const CString&) = default;
    CString(CString&&) noexcept = default;
    // A pointer that is really a resource identifier (MAKEINTRESOURCE) loads that string.
    CString(LPCWSTR lpsz);
    CString(LPCSTR lpsz);
    CString(LPCWSTR lpch, int nLength);
    explicit CString(wchar_t ch, int nRepeat = 1);
    explicit CString(std::wstring text) : m_str(std::move(text)) {}

    CString& operator=(const CString&) = default;
    CString& operator=(CString&&) noexcept = default;
    CString& operator=(LPCWSTR lpsz);
    CString& operator=(LPCSTR lpsz);
    CString& operator=(wchar_t ch);

    int GetLength() const { return static_cast<int>(m_str.size()); }
    BOOL IsEmpty() const { return m_str.empty(); }
    void Empty() { m_str.clear(); }
    LPCWSTR GetString() const { return m_str.c_str(); }
    operator LPCWSTR() const { return m_str.c_str(); }
    const std::wstring& Str() const { return m_str; }

    // Indexes outside the string read as NUL and writes there are ignored (checked builds assert).
    wchar_t GetAt(int nIndex) const;
    void SetAt(int nIndex, wchar_t ch);
    wchar_t operator[](int nIndex) const { return GetAt(nIndex); }

    CString& operator+=(const CString& str);
    CString& operator+=(LPCWSTR lpsz);
    CString& operator+=(wchar_t ch);
    void Append(LPCWSTR lpsz, int nLength);
    void AppendChar(wchar_t ch) { m_str.push_back(ch); }
    void SetString(LPCWSTR lpsz, int nLength);

    int Compare(LPCWSTR lpsz) const;
    int CompareNoCase(LPCWSTR lpsz) const;
    // Collation is locale-independent here: code-point order, like Compare.
    int Collate(LPCWSTR lpsz) const { return Compare(lpsz); }
    int CollateNoCase(LPCWSTR lpsz) const { return CompareNoCase(lpsz); }

    CString Mid(int nFirst) const;
    CString Mid(int nFirst, int nCount) const;
    CString Left(int nCount) const;
    CString Right(int nCount) const;
    CString SpanIncluding(LPCWSTR lpszCharSet) const;
    CString SpanExcluding(LPCWSTR lpszCharSet) const;

    CString& MakeUpper();
    CString& MakeLower();
    CString& MakeReverse();

    int Replace(wchar_t chOld, wchar_t chNew);
    int Replace(LPCWSTR lpszOld, LPCWSTR lpszNew);
    int Remove(wchar_t ch);
    int Insert(int nIndex, wchar_t ch);
    int Insert(int nIndex, LPCWSTR lpsz);
    int Delete(int nIndex, int nCount = 1);

    // Whitespace is space, tab, line feed, vertical tab, form feed and carriage return.
    CString& Trim();
    CString& Trim(wchar_t chTarget);
    CString& Trim(LPCWSTR lpszTargets);
    CString& TrimLeft();
    CString& TrimLeft(wchar_t chTarget);
    CString& TrimLeft(LPCWSTR lpszTargets);
    CString& TrimRight();
    CString& TrimRight(wchar_t chTarget);
    CString& TrimRight(LPCWSTR lpszTargets);

    // -1 when not found or when nStart lies outside the string.
    int Find(wchar_t ch, int nStart = 0) const;
    int Find(LPCWSTR lpszSub, int nStart = 0) const;
    int ReverseFind(wchar_t ch) const;
    int FindOneOf(LPCWSTR lpszCharSet) const;
    // Returns the next token after skipping delimiters and moves iStart past it; at the end returns an
    // empty string and sets iStart to -1.
    CString Tokenize(LPCWSTR pszTokens, int& iStart) const;

    // The platform's wide printf semantics; a CString argument prints with %s.
    template <class... A> void Format(LPCWSTR lpszFormat, const A&... args) {
        m_str = lpszFormat ? kernel::FormatString(lpszFormat, args...) : std::wstring();
    }
    template <class... A> void AppendFormat(LPCWSTR lpszFormat, const A&... args) {
        if (lpszFormat)
            m_str += kernel::FormatString(lpszFormat, args...);
    }

    // The buffer holds at least nMinBufLength characters and a terminator; the current text stays in
    // it. ReleaseBuffer(-1) takes the length up to the first NUL.
    LPWSTR GetBuffer();
    LPWSTR GetBuffer(int nMinBufLength);
    LPWSTR GetBufferSetLength(int nNewLength);
    void ReleaseBuffer(int nNewLength = -1);
    void ReleaseBufferSetLength(int nNewLength) { ReleaseBuffer(nNewLength); }
    void Preallocate(int nLength);
    void FreeExtra() { m_str.shrink_to_fit(); }
    LPWSTR LockBuffer() { return m_str.data(); }
    void UnlockBuffer() {}

    // FALSE (and the string unchanged) unless a string loader is installed and knows nID.
    BOOL LoadString(UINT nID);

private:
    std::wstring m_str;
};

typedef CString CStringW;

// Installs the source of string resources (the resource chain), or removes it with NULL.
typedef BOOL (*AfxStringLoader)(UINT nID, std::wstring& text);
void AfxSetStringLoader(AfxStringLoader loader);

kernel::FormatArg MakeFormatArg(const CString& str);

bool operator==(const CString& a, const CString& b);
bool operator==(const CString& a, LPCWSTR b);
std::strong_ordering operator<=>(const CString& a, const CString& b);
std::strong_ordering operator<=>(const CString& a, LPCWSTR b);

CString operator+(const CString& a, const CString& b);
CString operator+(const CString& a, LPCWSTR b);
CString operator+(LPCWSTR a, const CString& b);
CString operator+(const CString& a, wchar_t b);
CString operator+(wchar_t a, const CString& b);
