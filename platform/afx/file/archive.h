// CArchive: the framework's binary serialisation over a CFile, buffered. All integers are
// little-endian. Reading past the end raises CArchiveException::endOfFile; every count or length
// read from the file is checked against what remains of it before anything is allocated.
#pragma once

#include "platform/afx/core/exceptions.h"
#include "platform/afx/file/file.h"

#include <map>
#include <vector>

class CArchive {
public:
    enum Mode { store = 0, load = 1, bNoFlushOnDelete = 2, bNoByteSwap = 4 };

    // lpBuf, when given, is the caller's buffer of nBufSize bytes; otherwise the archive allocates one.
    CArchive(CFile* pFile, UINT nMode, int nBufSize = 4096, void* lpBuf = nullptr);
    // Flushes a storing archive that was not closed; errors at that point are dropped.
    ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    BOOL IsLoading() const { return (m_nMode & load) != 0; }
    BOOL IsStoring() const { return (m_nMode & load) == 0; }
    BOOL IsBufferEmpty() const { return m_lpBufCur == m_lpBufMax; }
    CFile* GetFile() const { return m_pFile; }

    // Reads up to nMax bytes and returns how many it got (fewer only at the end of the file).
    UINT Read(void* lpBuf, UINT nMax);
    void Write(const void* lpBuf, UINT nMax);
    void Flush();
    void Close();
    void Abort();

    // The count encoding: a WORD below 0xFFFF, else 0xFFFF and a DWORD.
    DWORD_PTR ReadCount();
    void WriteCount(DWORD_PTR dwCount);

    // Throws endOfFile unless at least nBytes remain to be read. The file is asked its length and
    // position once, the first time the buffer does not settle it; the archive then follows its own
    // reads, so a long load makes no more requests of the file.
    void EnsureAvailable(ULONGLONG nBytes);
    ULONGLONG GetRemaining() const;

    // Objects with class tags, for classes declared serialisable.
    void WriteObject(const CObject* pOb);
    CObject* ReadObject(const CRuntimeClass* pClassRefRequested);
    void WriteClass(const CRuntimeClass* pClassRef);
    CRuntimeClass* ReadClass(const CRuntimeClass* pClassRefRequested = nullptr, UINT* pSchema = nullptr,
                             DWORD* pObTag = nullptr);
    // The schema of the object being loaded, for versionable classes; (UINT)-1 once asked.
    UINT GetObjectSchema();
    void SetObjectSchema(UINT nSchema) { m_nObjectSchema = nSchema; }

    CArchive& operator<<(BYTE by);
    CArchive& operator<<(WORD w);
    CArchive& operator<<(DWORD dw);
    CArchive& operator<<(LONG l);
    CArchive& operator<<(short s) { return *this << static_cast<WORD>(s); }
    CArchive& operator<<(char ch) { return *this << static_cast<BYTE>(ch); }
    CArchive& operator<<(signed char ch) { return *this << static_cast<BYTE>(ch); }
    CArchive& operator<<(wchar_t ch) { return *this << static_cast<WORD>(ch); }
    CArchive& operator<<(bool b) { return *this << static_cast<BYTE>(b ? 1 : 0); }
    CArchive& operator<<(float f);
    CArchive& operator<<(double d);
    CArchive& operator<<(LONGLONG ll);
    CArchive& operator<<(ULONGLONG ull);

    CArchive& operator>>(BYTE& by);
    CArchive& operator>>(WORD& w);
    CArchive& operator>>(DWORD& dw);
    CArchive& operator>>(LONG& l);
    CArchive& operator>>(short& s);
    CArchive& operator>>(char& ch);
    CArchive& operator>>(signed char& ch);
    CArchive& operator>>(wchar_t& ch);
    CArchive& operator>>(bool& b);
    CArchive& operator>>(float& f);
    CArchive& operator>>(double& d);
    CArchive& operator>>(LONGLONG& ll);
    CArchive& operator>>(ULONGLONG& ull);

    // Strings: written in the wide form; read in the wide or the one-byte (Windows-1252) form.
    void StoreCString(const CString& str);
    void LoadCString(CString& str);

    CArchive& operator<<(const CObject* pOb) {
        WriteObject(pOb);
        return *this;
    }
    CArchive& operator>>(CObject*& pOb) {
        pOb = ReadObject(nullptr);
        return *this;
    }
    CArchive& operator>>(const CObject*& pOb) {
        pOb = ReadObject(nullptr);
        return *this;
    }

    UINT m_nObjectSchema = static_cast<UINT>(-1);
    CString m_strFileName;

private:
    void FillBuffer(UINT nBytesNeeded);
    UINT ReadFromFile(void* lpBuf, UINT nCount);
    void ReadExact(void* lpBuf, UINT nCount);
    void RequireLoading() const;
    void RequireStoring() const;
    [[noreturn]] void ThrowArchive(int cause) const;
    CObject* ReadKnownObject(DWORD obTag);

    CFile* m_pFile;
    UINT m_nMode;
    BOOL m_bUserBuf;
    UINT m_nBufSize;
    BYTE* m_lpBufStart;
    BYTE* m_lpBufCur;
    BYTE* m_lpBufMax;
    // The file's length and the position its reads stand at (the end of the buffer), once known.
    mutable bool m_bFileKnown = false;
    mutable ULONGLONG m_nFileLength = 0;
    mutable ULONGLONG m_nFilePosition = 0;

    // Map indexes for class and object tags: one counter shared by classes and objects, from 1.
    std::map<const void*, DWORD> m_storeMap;
    std::vector<const void*> m_loadArray;
    std::vector<bool> m_loadIsClass;
    std::map<const CRuntimeClass*, UINT> m_classSchemas;
};

CArchive& operator<<(CArchive& ar, const CString& str);
CArchive& operator>>(CArchive& ar, CString& str);
CArchive& operator<<(CArchive& ar, SIZE size);
CArchive& operator<<(CArchive& ar, POINT point);
CArchive& operator<<(CArchive& ar, const RECT& rect);
CArchive& operator>>(CArchive& ar, SIZE& size);
CArchive& operator>>(CArchive& ar, POINT& point);
CArchive& operator>>(CArchive& ar, RECT& rect);
