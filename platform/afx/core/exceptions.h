// The framework's exceptions. They are thrown as heap pointers and caught as pointers, in the
// framework's style:
//     try { ... } catch (CException* e) { e->Delete(); }
// Delete frees an exception that was thrown with new; the static memory exception ignores it.
#pragma once

#include "platform/afx/core/cstring.h"
#include "platform/afx/core/object.h"

class CException : public CObject {
    DECLARE_DYNAMIC(CException)
public:
    explicit CException(BOOL bAutoDelete = TRUE) : m_bAutoDelete(bAutoDelete) {}

    void Delete();
    // Writes at most nMaxError-1 characters and a terminator; FALSE when the exception has no text.
    virtual BOOL GetErrorMessage(LPWSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const;
    // A message box is the window layer's; here the message goes to the diagnostic output.
    virtual int ReportError(UINT nType = 0, UINT nMessageID = 0) const;

protected:
    BOOL m_bAutoDelete;
    // Writes text into the caller's buffer the way GetErrorMessage promises.
    static BOOL CopyMessage(const CString& text, LPWSTR lpszError, UINT nMaxError);
};

class CMemoryException : public CException {
    DECLARE_DYNAMIC(CMemoryException)
public:
    explicit CMemoryException(BOOL bAutoDelete = TRUE) : CException(bAutoDelete) {}
    BOOL GetErrorMessage(LPWSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const override;
};

class CNotSupportedException : public CException {
    DECLARE_DYNAMIC(CNotSupportedException)
public:
    explicit CNotSupportedException(BOOL bAutoDelete = TRUE) : CException(bAutoDelete) {}
    BOOL GetErrorMessage(LPWSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const override;
};

// Ends an operation that the user cancelled or was already told about; it carries no message.
class CUserException : public CException {
    DECLARE_DYNAMIC(CUserException)
public:
    explicit CUserException(BOOL bAutoDelete = TRUE) : CException(bAutoDelete) {}
};

class CFileException : public CException {
    DECLARE_DYNAMIC(CFileException)
public:
    enum {
        none,
        genericException,
        fileNotFound,
        badPath,
        tooManyOpenFiles,
        accessDenied,
        invalidFile,
        removeCurrentDir,
        directoryFull,
        badSeek,
        hardIO,
        sharingViolation,
        lockViolation,
        diskFull,
        endOfFile
    };

    explicit CFileException(int cause = none, LONG lOsError = -1, LPCWSTR lpszArchiveName = nullptr)
        : m_cause(cause), m_lOsError(lOsError), m_strFileName(lpszArchiveName) {}

    int m_cause;
    LONG m_lOsError;
    CString m_strFileName;

    BOOL GetErrorMessage(LPWSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const override;

    // The cause that an operating-system error code stands for (genericException when none fits).
    static int OsErrorToException(LONG lOsError);
    // The cause for a C library errno value.
    static int ErrnoToException(int nErrno);
    // Does nothing for error 0, as there is nothing to report.
    static void ThrowOsError(LONG lOsError, LPCWSTR lpszFileName = nullptr);
    [[noreturn]] static void ThrowErrno(int nErrno, LPCWSTR lpszFileName = nullptr);
};

class CArchiveException : public CException {
    DECLARE_DYNAMIC(CArchiveException)
public:
    enum { none, genericException, readOnly, endOfFile, writeOnly, badIndex, badClass, badSchema };

    explicit CArchiveException(int cause = none, LPCWSTR lpszArchiveName = nullptr)
        : m_cause(cause), m_strFileName(lpszArchiveName) {}

    int m_cause;
    CString m_strFileName;

    BOOL GetErrorMessage(LPWSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const override;
};

[[noreturn]] void AfxThrowMemoryException();
[[noreturn]] void AfxThrowNotSupportedException();
[[noreturn]] void AfxThrowUserException();
[[noreturn]] void AfxThrowFileException(int cause, LONG lOsError = -1, LPCWSTR lpszFileName = nullptr);
[[noreturn]] void AfxThrowArchiveException(int cause, LPCWSTR lpszArchiveName = nullptr);

// The framework's exception macros over C++ try and catch. The caught pointer is named by CATCH and
// must be Deleted by the handler unless it is thrown on (THROW_LAST).
#define TRY try
#define CATCH(class_name, e) catch (class_name * e)
#define AND_CATCH(class_name, e) catch (class_name * e)
#define CATCH_ALL(e) catch (CException * e)
#define AND_CATCH_ALL(e) catch (CException * e)
#define END_CATCH
#define END_CATCH_ALL
#define THROW(e) throw e
#define THROW_LAST() throw
