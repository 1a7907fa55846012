/*
 * Wraps an open file handle and turns failed system calls into CFileException. Open translates the
 * flags into CreateFileW arguments and, on success, takes ownership of the handle and records the
 * full path that later exceptions carry. Reading, writing and seeking share the handle's single
 * file position, so their order matters. m_bCloseOnDelete separates handles opened here, which the
 * destructor closes, from attached ones, which it leaves open; Close and Abort close either kind
 * and return the object to its unopened state.
 */
#include "platform/afx/file/file.h"

#include "platform/kernel/files/fileapi.h"
#include "platform/kernel/files/paths.h"

IMPLEMENT_DYNAMIC(CFile, CObject)

const HANDLE CFile::hFileNull = INVALID_HANDLE_VALUE;

namespace {

// The default stands for modeRead, which is 0; Open has already refused the value 3.
DWORD AccessFor(UINT nOpenFlags) {
    switch (nOpenFlags & 3) {
    case CFile::modeWrite:
        return GENERIC_WRITE;
    case CFile::modeReadWrite:
        return GENERIC_READ | GENERIC_WRITE;
    default:
        return GENERIC_READ;
    }
}

// modeNoTruncate counts only together with modeCreate: 1000 empties an existing file, 3000 keeps
// its contents, and 2000 alone still requires the file to exist.
DWORD DispositionFor(UINT nOpenFlags) {
    if ((nOpenFlags & CFile::modeCreate) == 0)
        return OPEN_EXISTING;
    return (nOpenFlags & CFile::modeNoTruncate) ? OPEN_ALWAYS : CREATE_ALWAYS;
}

CString FullPathOf(LPCWSTR lpszFileName) {
    wchar_t full[1024];
    DWORD length = GetFullPathNameW(lpszFileName, 1024, full, nullptr);
    // When the buffer is too small the call returns the size it needs, so a result of 1024 or more
    // means that full was not filled; the name is then kept as given.
    return length > 0 && length < 1024 ? CString(full) : CString(lpszFileName);
}

// Must run straight after the failing call, before anything else can change the last error.
void ReportOpenError(CFileException* pError, LPCWSTR lpszFileName) {
    if (pError == nullptr)
        return;
    pError->m_lOsError = static_cast<LONG>(GetLastError());
    pError->m_cause = CFileException::OsErrorToException(pError->m_lOsError);
    pError->m_strFileName = lpszFileName;
}

} // namespace

CFile::CFile() : m_hFile(hFileNull), m_bCloseOnDelete(FALSE) {}

CFile::CFile(HANDLE hFile) : m_hFile(hFile), m_bCloseOnDelete(FALSE) {}

// The call reaches CFile::Open even while a derived object is being built, since its overrides are
// not active yet.
CFile::CFile(LPCWSTR lpszFileName, UINT nOpenFlags) : CFile() {
    CFileException error;
    if (!Open(lpszFileName, nOpenFlags, &error))
        AfxThrowFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
}

CFile::~CFile() {
    if (m_hFile != hFileNull && m_bCloseOnDelete)
        Abort();
}

BOOL CFile::Open(LPCWSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
    ASSERT(m_hFile == hFileNull);
    if (pError != nullptr) {
        pError->m_cause = CFileException::none;
        pError->m_lOsError = -1;
        pError->m_strFileName.Empty();
    }
    if ((nOpenFlags & 3) == 3) {
        // No system call has failed here, so the error that ReportOpenError picks up is set by
        // hand.
        SetLastError(ERROR_INVALID_PARAMETER);
        ReportOpenError(pError, lpszFileName);
        return FALSE;
    }
    HANDLE handle = CreateFileW(lpszFileName, AccessFor(nOpenFlags), FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, DispositionFor(nOpenFlags), FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        ReportOpenError(pError, lpszFileName);
        return FALSE;
    }
    m_hFile = handle;
    m_bCloseOnDelete = TRUE;
    m_strFileName = FullPathOf(lpszFileName);
    return TRUE;
}

void CFile::ThrowLastError() const {
    DWORD error = GetLastError();
    // A last error of 0 would describe success, so it is replaced. The throw after this line keeps
    // the [[noreturn]] promise should ThrowOsError return.
    CFileException::ThrowOsError(static_cast<LONG>(error ? error : ERROR_INVALID_FUNCTION), m_strFileName);
    AfxThrowFileException(CFileException::genericException, -1, m_strFileName);
}

// May return less than nCount near the end of the file, and 0 at the end; neither is an error.
UINT CFile::Read(void* lpBuf, UINT nCount) {
    if (nCount == 0)
        return 0;
    DWORD read = 0;
    if (!ReadFile(m_hFile, lpBuf, nCount, &read, nullptr))
        ThrowLastError();
    return read;
}

void CFile::Write(const void* lpBuf, UINT nCount) {
    if (nCount == 0)
        return;
    DWORD written = 0;
    if (!WriteFile(m_hFile, lpBuf, nCount, &written, nullptr))
        ThrowLastError();
    // A write that succeeds but stores fewer bytes is reported as a full disk.
    if (written != nCount)
        AfxThrowFileException(CFileException::diskFull, -1, m_strFileName);
}

ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom) {
    LARGE_INTEGER distance;
    distance.QuadPart = lOff;
    LARGE_INTEGER position;
    // SeekPosition has the same values as FILE_BEGIN, FILE_CURRENT and FILE_END, so nFrom passes
    // through unchanged once it is in range.
    if (nFrom > end || !SetFilePointerEx(m_hFile, distance, &position, nFrom)) {
        if (nFrom > end)
            SetLastError(ERROR_INVALID_PARAMETER);
        ThrowLastError();
    }
    return static_cast<ULONGLONG>(position.QuadPart);
}

ULONGLONG CFile::GetPosition() const {
    LARGE_INTEGER zero;
    zero.QuadPart = 0;
    LARGE_INTEGER position;
    if (!SetFilePointerEx(m_hFile, zero, &position, FILE_CURRENT))
        ThrowLastError();
    return static_cast<ULONGLONG>(position.QuadPart);
}

ULONGLONG CFile::GetLength() const {
    LARGE_INTEGER size;
    if (!GetFileSizeEx(m_hFile, &size))
        ThrowLastError();
    return static_cast<ULONGLONG>(size.QuadPart);
}

void CFile::SetLength(ULONGLONG dwNewLen) {
    // SetEndOfFile cuts at the current position, so the seek has to come first.
    Seek(static_cast<LONGLONG>(dwNewLen), begin);
    if (!SetEndOfFile(m_hFile))
        ThrowLastError();
}

void CFile::Flush() {
    if (m_hFile != hFileNull && !FlushFileBuffers(m_hFile))
        ThrowLastError();
}

void CFile::Close() {
    BOOL closed = TRUE;
    if (m_hFile != hFileNull)
        closed = CloseHandle(m_hFile);
    // The object is reset before any throw, so after a failed Close it counts as closed and can be
    // opened again. The name is copied first for the exception.
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
    CString name = m_strFileName;
    m_strFileName.Empty();
    if (!closed)
        CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), name);
}

void CFile::Abort() {
    if (m_hFile != hFileNull)
        CloseHandle(m_hFile);
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
    m_strFileName.Empty();
}

CString CFile::GetFileName() const {
    int slash = -1;
    for (int i = 0; i < m_strFileName.GetLength(); ++i)
        if (m_strFileName[i] == L'/' || m_strFileName[i] == L'\\')
            slash = i;
    // Without a separator slash is still -1, and Mid(0) gives the whole name.
    return m_strFileName.Mid(slash + 1);
}

CString CFile::GetFileTitle() const {
    CString name = GetFileName();
    int dot = name.ReverseFind(L'.');
    // A leading dot does not start an extension: ".cfg" stays whole, while "a.tar.gz" gives
    // "a.tar".
    return dot > 0 ? name.Left(dot) : name;
}
