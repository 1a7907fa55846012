/*
 * Supplies the message texts of the framework's exceptions and the functions that throw them. File
 * and archive exceptions choose a sentence by m_cause through FormatCause, and CopyMessage then
 * fits it into the caller's buffer; the base class has no text and returns FALSE. The AfxThrow
 * functions throw pointers, so a handler finishes with Delete, which frees the object only if
 * m_bAutoDelete is set.
 */
#include "platform/afx/core/exceptions.h"

#include "platform/kernel/text/textcodec.h"

#include <cstdio>
#include <cwchar>
#include <iterator>

IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CMemoryException, CException)
IMPLEMENT_DYNAMIC(CNotSupportedException, CException)
IMPLEMENT_DYNAMIC(CUserException, CException)
IMPLEMENT_DYNAMIC(CFileException, CException)
IMPLEMENT_DYNAMIC(CArchiveException, CException)

namespace {

// Indexed by the cause enum of CFileException, so the order must match it: accessDenied is 5 and
// selects "Access to %s was denied." An entry may hold at most one %s, as FormatCause passes a
// single argument.
const wchar_t* const kFileCauseText[] = {
    L"No error occurred.",
    L"An unspecified error occurred",
    L"%s was not found.",
    L"%s contains an incorrect path.",
    L"%s could not be opened because there are too many open files.",
    L"Access to %s was denied.",
    L"An incorrect file handle was associated with %s.",
    L"%s could not be removed because it is the current directory.",
    L"%s could not be created because the directory is full.",
    L"Seek failed on %s",
    L"A hardware I/O error was reported while accessing %s.",
    L"A sharing violation occurred while accessing %s.",
    L"A locking violation occurred while accessing %s.",
    L"Disk full while accessing %s.",
    L"An attempt was made to access %s past its end.",
};

// Indexed in the same way by the enum of CArchiveException, where badSchema is 7, the last entry.
const wchar_t* const kArchiveCauseText[] = {
    L"No error occurred.",
    L"An unexpected error occurred while reading %s.",
    L"An attempt was made to write to the reading %s.",
    L"An unexpected end of file was found while reading %s.",
    L"An attempt was made to read from the writing %s.",
    L"%s has a bad format.",
    L"%s contained an unexpected object.",
    L"%s contains an incorrect schema.",
};

CString FormatCause(const wchar_t* const* table, size_t count, int cause, const CString& fileName) {
    // A negative cause, or one past the end, falls back to entry 1, the general error, so a table
    // needs at least two entries.
    const wchar_t* text = cause >= 0 && static_cast<size_t>(cause) < count ? table[cause] : table[1];
    CString message;
    message.Format(text, fileName.IsEmpty() ? CString(L"an unnamed file") : fileName);
    return message;
}

} // namespace

// The object may be gone after this call, so the caller must not use the pointer again. With
// m_bAutoDelete set, the exception must have come from new.
void CException::Delete() {
    if (m_bAutoDelete)
        delete this;
}

BOOL CException::GetErrorMessage(LPWSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const {
    if (pnHelpContext)
        *pnHelpContext = 0;
    // The buffer is made an empty string even though there is no message, so a caller that ignores
    // the FALSE does not read uninitialised text.
    if (lpszError && nMaxError > 0)
        lpszError[0] = L'\0';
    return FALSE;
}

int CException::ReportError(UINT, UINT) const {
    wchar_t message[512];
    // The call is virtual, so a derived class's own text is used. CUserException does not override
    // it and gets the fallback text.
    if (!GetErrorMessage(message, 512))
        std::wcscpy(message, L"No error message is available.");
    std::fprintf(stderr, "%s\n", kernel::ToUtf8(message).c_str());
    return 1;
}

BOOL CException::CopyMessage(const CString& text, LPWSTR lpszError, UINT nMaxError) {
    if (lpszError == nullptr || nMaxError == 0)
        return FALSE;
    size_t length = static_cast<size_t>(text.GetLength());
    // One place is kept for the terminator. With nMaxError 5, "Out of memory." is cut to the four
    // characters "Out " and the result is still TRUE.
    if (length >= nMaxError)
        length = nMaxError - 1;
    std::wmemcpy(lpszError, text.GetString(), length);
    lpszError[length] = L'\0';
    return TRUE;
}

BOOL CMemoryException::GetErrorMessage(LPWSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const {
    if (pnHelpContext)
        *pnHelpContext = 0;
    return CopyMessage(L"Out of memory.", lpszError, nMaxError);
}

BOOL CNotSupportedException::GetErrorMessage(LPWSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const {
    if (pnHelpContext)
        *pnHelpContext = 0;
    return CopyMessage(L"Unsupported operation was attempted.", lpszError, nMaxError);
}

BOOL CFileException::GetErrorMessage(LPWSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const {
    if (pnHelpContext)
        *pnHelpContext = 0;
    // The message depends on the cause and file name only; m_lOsError does not appear in it.
    CString text = FormatCause(kFileCauseText, std::size(kFileCauseText), m_cause, m_strFileName);
    return CopyMessage(text, lpszError, nMaxError);
}

BOOL CArchiveException::GetErrorMessage(LPWSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const {
    if (pnHelpContext)
        *pnHelpContext = 0;
    CString text = FormatCause(kArchiveCauseText, std::size(kArchiveCauseText), m_cause, m_strFileName);
    return CopyMessage(text, lpszError, nMaxError);
}

void AfxThrowMemoryException() {
    // Preallocated, since there may be no memory left for a new one; its Delete does nothing.
    static CMemoryException s_memoryException(FALSE);
    throw &s_memoryException;
}

void AfxThrowNotSupportedException() {
    throw new CNotSupportedException;
}

void AfxThrowUserException() {
    throw new CUserException;
}

// The system code is stored beside the cause because several codes can map to one cause, and a
// handler may need the exact one.
void AfxThrowFileException(int cause, LONG lOsError, LPCWSTR lpszFileName) {
    throw new CFileException(cause, lOsError, lpszFileName);
}

// The archive name ends up in m_strFileName, which fills the %s of the message; an empty one shows
// as "an unnamed file".
void AfxThrowArchiveException(int cause, LPCWSTR lpszArchiveName) {
    throw new CArchiveException(cause, lpszArchiveName);
}
