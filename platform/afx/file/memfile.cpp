/*
 * Keeps a file's contents in one memory block, with m_nPosition and m_nFileSize marking the place
 * and the end inside m_nBufferSize allocated bytes. Write and SetLength first call GrowTo, which
 * enlarges the block when needed. m_bAutoDelete tells whether the block belongs to the object or
 * to the caller of Attach; growing an attached block moves the data to an owned copy. Release is
 * the common way back to an empty file.
 */
#include "platform/afx/file/memfile.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

IMPLEMENT_DYNAMIC(CMemFile, CFile)

CMemFile::CMemFile(UINT nGrowBytes) : m_nGrowBytes(nGrowBytes) {}

CMemFile::CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes) : m_nGrowBytes(0) {
    Attach(lpBuffer, nBufferSize, nGrowBytes);
}

CMemFile::~CMemFile() {
    Release();
}

void CMemFile::Release() {
    if (m_bAutoDelete)
        std::free(m_lpBuffer);
    m_lpBuffer = nullptr;
    m_nBufferSize = m_nFileSize = m_nPosition = 0;
    // An empty file counts as owning its null buffer, so the next GrowTo can use realloc, which
    // then allocates afresh.
    m_bAutoDelete = TRUE;
}

void CMemFile::Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes) {
    Release();
    m_lpBuffer = lpBuffer;
    m_nBufferSize = nBufferSize;
    // A fixed buffer holds data already; a growable one starts empty, as the platform does.
    m_nFileSize = nGrowBytes == 0 ? nBufferSize : 0;
    m_nGrowBytes = nGrowBytes;
    m_bAutoDelete = FALSE;
}

BYTE* CMemFile::Detach() {
    BYTE* buffer = m_lpBuffer;
    // With the pointer cleared, Release frees nothing and only resets the sizes.
    m_lpBuffer = nullptr;
    m_bAutoDelete = TRUE;
    Release();
    return buffer;
}

BOOL CMemFile::Open(LPCWSTR, UINT, CFileException* pError) {
    if (pError != nullptr)
        pError->m_cause = CFileException::genericException;
    return FALSE;
}

void CMemFile::GrowTo(size_t nNewSize) {
    if (nNewSize <= m_nBufferSize)
        return;
    if (m_nGrowBytes == 0)
        AfxThrowMemoryException();
    size_t size = m_nBufferSize;
    // Whole steps are added to the present size: from 0 with a step of 1024, a need of 1500 gives
    // 2048.
    while (size < nNewSize)
        size += m_nGrowBytes;
    // An attached block is not ours to realloc, so its data is copied and the block stays with its
    // owner. The members change only after the allocation has succeeded.
    BYTE* grown = static_cast<BYTE*>(m_bAutoDelete ? std::realloc(m_lpBuffer, size) : std::malloc(size));
    if (grown == nullptr)
        AfxThrowMemoryException();
    if (!m_bAutoDelete && m_nFileSize > 0)
        std::memcpy(grown, m_lpBuffer, m_nFileSize);
    m_lpBuffer = grown;
    m_nBufferSize = size;
    m_bAutoDelete = TRUE;
}

UINT CMemFile::Read(void* lpBuf, UINT nCount) {
    if (m_nPosition >= m_nFileSize)
        return 0;
    size_t count = std::min<size_t>(nCount, m_nFileSize - m_nPosition);
    std::memcpy(lpBuf, m_lpBuffer + m_nPosition, count);
    m_nPosition += count;
    return static_cast<UINT>(count);
}

void CMemFile::Write(const void* lpBuf, UINT nCount) {
    if (nCount == 0)
        return;
    GrowTo(m_nPosition + nCount);
    // Seek may go past the end, and the gap must not show old bytes: at position 10 in a 4-byte
    // file, writing 2 bytes clears 4 to 9 and makes the size 12.
    if (m_nPosition > m_nFileSize)
        std::memset(m_lpBuffer + m_nFileSize, 0, m_nPosition - m_nFileSize);
    std::memcpy(m_lpBuffer + m_nPosition, lpBuf, nCount);
    m_nPosition += nCount;
    m_nFileSize = std::max(m_nFileSize, m_nPosition);
}

ULONGLONG CMemFile::Seek(LONGLONG lOff, UINT nFrom) {
    LONGLONG origin = nFrom == begin     ? 0
                      : nFrom == current ? static_cast<LONGLONG>(m_nPosition)
                                         : static_cast<LONGLONG>(m_nFileSize);
    // Tests the offset against the room on either side of origin, so that origin + lOff cannot
    // overflow or go below 0.
    if (nFrom > end || lOff < -origin || lOff > std::numeric_limits<LONGLONG>::max() - origin)
        AfxThrowFileException(CFileException::badSeek);
    m_nPosition = static_cast<size_t>(origin + lOff);
    return m_nPosition;
}

void CMemFile::SetLength(ULONGLONG dwNewLen) {
    GrowTo(static_cast<size_t>(dwNewLen));
    // Bytes from before an earlier cut may still lie in the buffer, so the added part is cleared.
    if (dwNewLen > m_nFileSize)
        std::memset(m_lpBuffer + m_nFileSize, 0, static_cast<size_t>(dwNewLen) - m_nFileSize);
    m_nFileSize = static_cast<size_t>(dwNewLen);
    // The position is only pulled back when it lies past the new end; otherwise it stays, unlike
    // in CFile::SetLength.
    if (m_nPosition > m_nFileSize)
        m_nPosition = m_nFileSize;
}

// The contents are lost unless Detach took the buffer before.
void CMemFile::Close() {
    Release();
}
