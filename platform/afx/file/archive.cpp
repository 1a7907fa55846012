// The archive's buffer, raw reads and writes, integers and counts.
#include "platform/afx/file/archive.h"

#include <algorithm>
#include <bit>
#include <cstring>

// Moves typed values and raw bytes between memory and a file through one buffer. While storing,
// the bytes from the buffer's start to the current pointer wait to be written; while loading,
// those from the current pointer to the maximum are read ahead but not yet used. The typed
// operators end in Write or ReadExact, which copy a value's bytes as they lie in memory, so the
// check below holds the format to little-endian. Flush brings buffer and file back into step, and
// Close does so before letting the file go.
static_assert(std::endian::native == std::endian::little, "archives are little-endian, as is this machine");

namespace {

template <class T> void PutValue(CArchive& ar, T value) {
    ar.Write(&value, sizeof value);
}

} // namespace

// A buffer the archive allocates has at least 128 bytes, while a caller's buffer keeps the size
// given with it, however small.
CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize, void* lpBuf)
    : m_pFile(pFile), m_nMode(nMode), m_bUserBuf(lpBuf != nullptr),
      m_nBufSize(static_cast<UINT>(std::max(nBufSize, 128))) {
    if (lpBuf != nullptr && nBufSize > 0)
        m_nBufSize = static_cast<UINT>(nBufSize);
    m_lpBufStart = m_bUserBuf ? static_cast<BYTE*>(lpBuf) : new BYTE[m_nBufSize];
    m_lpBufCur = m_lpBufStart;
    // Loading starts with an empty buffer, so the first Read fills it; storing starts with the
    // whole buffer as room.
    m_lpBufMax = IsLoading() ? m_lpBufStart : m_lpBufStart + m_nBufSize;
    if (m_pFile != nullptr)
        m_strFileName = m_pFile->GetFilePath();
    // Slot 0 is taken by a null, so real entries start at index 1.
    m_loadArray.push_back(nullptr);
    m_loadIsClass.push_back(false);
}

CArchive::~CArchive() {
    // Close and Abort clear the file pointer, so an archive already ended by either is not flushed
    // again. An exception leaving a destructor would end the program, hence the catch.
    if (m_pFile != nullptr && (m_nMode & bNoFlushOnDelete) == 0) {
        try {
            Close();
        } catch (CException* e) {
            e->Delete();
        }
    }
    if (!m_bUserBuf)
        delete[] m_lpBufStart;
}

void CArchive::ThrowArchive(int cause) const {
    AfxThrowArchiveException(cause, m_strFileName);
}

// The cause names the mode the archive is in: reading from a storing archive throws writeOnly, and
// RequireStoring mirrors this with readOnly.
void CArchive::RequireLoading() const {
    if (!IsLoading())
        ThrowArchive(CArchiveException::writeOnly);
}

void CArchive::RequireStoring() const {
    if (!IsStoring())
        ThrowArchive(CArchiveException::readOnly);
}

UINT CArchive::ReadFromFile(void* lpBuf, UINT nCount) {
    UINT got = m_pFile->Read(lpBuf, nCount);
    m_nFilePosition += got;
    return got;
}

UINT CArchive::Read(void* lpBuf, UINT nMax) {
    RequireLoading();
    BYTE* out = static_cast<BYTE*>(lpBuf);
    UINT done = 0;
    while (done < nMax) {
        if (m_lpBufCur == m_lpBufMax) {
            UINT left = nMax - done;
            // The buffer is empty here, so a large remainder can go straight to the caller without
            // upsetting the order. With a 4096-byte buffer holding 100 bytes, a read of 5000
            // copies 100 and then takes 4900 directly.
            if (left >= m_nBufSize)
                return done + ReadFromFile(out + done, left);
            m_lpBufCur = m_lpBufStart;
            m_lpBufMax = m_lpBufStart + ReadFromFile(m_lpBufStart, m_nBufSize);
            if (m_lpBufCur == m_lpBufMax)
                break;
        }
        UINT chunk = std::min(nMax - done, static_cast<UINT>(m_lpBufMax - m_lpBufCur));
        std::memcpy(out + done, m_lpBufCur, chunk);
        m_lpBufCur += chunk;
        done += chunk;
    }
    return done;
}

void CArchive::ReadExact(void* lpBuf, UINT nCount) {
    if (Read(lpBuf, nCount) != nCount)
        ThrowArchive(CArchiveException::endOfFile);
}

void CArchive::Write(const void* lpBuf, UINT nMax) {
    RequireStoring();
    const BYTE* in = static_cast<const BYTE*>(lpBuf);
    UINT room = static_cast<UINT>(m_lpBufMax - m_lpBufCur);
    // Earlier bytes must reach the file first. With 4000 of 4096 bytes used, a write of 200
    // exceeds the room of 96, so the 4000 are flushed and the 200 start the buffer afresh.
    if (nMax > room) {
        Flush();
        if (nMax >= m_nBufSize) {
            m_pFile->Write(in, nMax);
            return;
        }
    }
    std::memcpy(m_lpBufCur, in, nMax);
    m_lpBufCur += nMax;
}

void CArchive::Flush() {
    if (m_pFile == nullptr)
        return;
    if (IsStoring()) {
        if (m_lpBufCur != m_lpBufStart)
            m_pFile->Write(m_lpBufStart, static_cast<UINT>(m_lpBufCur - m_lpBufStart));
        // Reached only once the file has taken the bytes; if its Write throws, they stay pending.
        m_lpBufCur = m_lpBufStart;
        return;
    }
    // Gives the read-ahead back to the file, so that it stands where the archive's reader stands.
    // The caller may move the file before reading on, so its position is asked afresh then.
    if (m_lpBufCur != m_lpBufMax)
        m_pFile->Seek(-static_cast<LONGLONG>(m_lpBufMax - m_lpBufCur), CFile::current);
    m_lpBufCur = m_lpBufMax = m_lpBufStart;
    m_bFileKnown = false;
}

void CArchive::Close() {
    Flush();
    m_pFile = nullptr;
}

// Drops the file without flushing, so bytes still buffered while storing are never written.
void CArchive::Abort() {
    m_pFile = nullptr;
}

ULONGLONG CArchive::GetRemaining() const {
    ULONGLONG buffered = static_cast<ULONGLONG>(m_lpBufMax - m_lpBufCur);
    if (!m_bFileKnown) {
        m_nFileLength = m_pFile->GetLength();
        m_nFilePosition = m_pFile->GetPosition();
        m_bFileKnown = true;
    }
    // The file stands at the end of the read-ahead, so both parts count. With a length of 10000,
    // 4096 bytes fetched and 96 used, that is 4000 + 5904 = 9904. The comparison keeps the
    // unsigned subtraction from wrapping when the position is past the end.
    return buffered + (m_nFileLength > m_nFilePosition ? m_nFileLength - m_nFilePosition : 0);
}

void CArchive::EnsureAvailable(ULONGLONG nBytes) {
    RequireLoading();
    // The buffer is tried first, which spares asking the file when the bytes are already in
    // memory.
    if (nBytes > static_cast<ULONGLONG>(m_lpBufMax - m_lpBufCur) && nBytes > GetRemaining())
        ThrowArchive(CArchiveException::endOfFile);
}

DWORD_PTR CArchive::ReadCount() {
    WORD wCount;
    *this >> wCount;
    if (wCount != 0xFFFF)
        return wCount;
    DWORD dwCount;
    *this >> dwCount;
    return dwCount;
}

void CArchive::WriteCount(DWORD_PTR dwCount) {
    ASSERT(dwCount <= 0xFFFFFFFFu);
    // 0xFFFF itself must take the long form, since as a WORD it marks that a DWORD follows: 65534
    // takes two bytes, 65535 takes six.
    if (dwCount < 0xFFFF) {
        *this << static_cast<WORD>(dwCount);
        return;
    }
    *this << static_cast<WORD>(0xFFFF) << static_cast<DWORD>(dwCount);
}

// clang-format off
CArchive& CArchive::operator<<(BYTE by) { PutValue(*this, by); return *this; }
CArchive& CArchive::operator<<(WORD w) { PutValue(*this, w); return *this; }
CArchive& CArchive::operator<<(DWORD dw) { PutValue(*this, dw); return *this; }
CArchive& CArchive::operator<<(LONG l) { PutValue(*this, l); return *this; }
CArchive& CArchive::operator<<(float f) { PutValue(*this, f); return *this; }
CArchive& CArchive::operator<<(double d) { PutValue(*this, d); return *this; }
CArchive& CArchive::operator<<(LONGLONG ll) { PutValue(*this, ll); return *this; }
CArchive& CArchive::operator<<(ULONGLONG ull) { PutValue(*this, ull); return *this; }

CArchive& CArchive::operator>>(BYTE& by) { ReadExact(&by, sizeof by); return *this; }
CArchive& CArchive::operator>>(WORD& w) { ReadExact(&w, sizeof w); return *this; }
CArchive& CArchive::operator>>(DWORD& dw) { ReadExact(&dw, sizeof dw); return *this; }
CArchive& CArchive::operator>>(LONG& l) { ReadExact(&l, sizeof l); return *this; }
CArchive& CArchive::operator>>(short& s) { ReadExact(&s, sizeof s); return *this; }
CArchive& CArchive::operator>>(char& ch) { ReadExact(&ch, sizeof ch); return *this; }
CArchive& CArchive::operator>>(signed char& ch) { ReadExact(&ch, sizeof ch); return *this; }
CArchive& CArchive::operator>>(float& f) { ReadExact(&f, sizeof f); return *this; }
CArchive& CArchive::operator>>(double& d) { ReadExact(&d, sizeof d); return *this; }
CArchive& CArchive::operator>>(LONGLONG& ll) { ReadExact(&ll, sizeof ll); return *this; }
CArchive& CArchive::operator>>(ULONGLONG& ull) { ReadExact(&ull, sizeof ull); return *this; }
// clang-format on

CArchive& CArchive::operator>>(wchar_t& ch) {
    // Characters are stored as a WORD, so they are read through one whatever the size of wchar_t.
    WORD unit;
    *this >> unit;
    ch = static_cast<wchar_t>(unit);
    return *this;
}

CArchive& CArchive::operator>>(bool& b) {
    BYTE by;
    *this >> by;
    // Any nonzero byte reads as true; copying the raw byte into a bool could give it an invalid
    // value.
    b = by != 0;
    return *this;
}

CArchive& operator<<(CArchive& ar, SIZE size) {
    return ar << size.cx << size.cy;
}

CArchive& operator<<(CArchive& ar, POINT point) {
    return ar << point.x << point.y;
}

CArchive& operator<<(CArchive& ar, const RECT& rect) {
    return ar << rect.left << rect.top << rect.right << rect.bottom;
}

CArchive& operator>>(CArchive& ar, SIZE& size) {
    return ar >> size.cx >> size.cy;
}

CArchive& operator>>(CArchive& ar, POINT& point) {
    return ar >> point.x >> point.y;
}

// The members must be read in the order the matching operator writes them, as nothing in the
// archive marks which is which.
CArchive& operator>>(CArchive& ar, RECT& rect) {
    return ar >> rect.left >> rect.top >> rect.right >> rect.bottom;
}
