/*
 * Gathers records in memory and writes them out as one file. AddRecord serialises a record into a
 * scratch memory file and appends its bytes to m_body, advancing the byte and record counts
 * together. Commit puts a freshly built header in front of those bytes and hands the whole string
 * to ReplaceFileAtomically.
 */
#include "stamps/stampwriter.h"

#include "platform/kernel/files/tempfiles.h"

#include <cstdlib>
#include <string>

namespace {

constexpr UINT kGrowBytes = 64 * 1024;

// The bytes written to a memory file so far, read back without disturbing its position.
std::string MemoryFileBytes(CMemFile& file, ULONGLONG nBytes) {
    std::string bytes(static_cast<size_t>(nBytes), '\0');
    file.SeekToBegin();
    if (nBytes)
        file.Read(bytes.data(), static_cast<UINT>(nBytes));
    file.SeekToEnd();
    return bytes;
}

} // namespace

CStampFileWriter::CStampFileWriter() : m_body(kGrowBytes) {}

CStampFileWriter::~CStampFileWriter() = default;

void CStampFileWriter::AddRecord(DWORD dwType, const CString& strName, CUAO& stamp) {
    // Each record goes through an archive of its own and joins the body only when it is complete.
    CMemFile record(kGrowBytes);
    {
        CArchive ar(&record, CArchive::store, stamps::kArchiveBufferSize);
        ar << dwType << strName;
        stamp.Serialize(ar);
        // Closing flushes the archive's buffer into the memory file, so the length read below
        // covers the whole record.
        ar.Close();
    }
    std::string bytes = MemoryFileBytes(record, record.GetLength());
    m_body.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    // Reached only when serialising and writing raised no exception, so a failed record is not
    // counted in the header that Commit writes.
    m_nBodyBytes += bytes.size();
    ++m_nRecords;
}

BOOL CStampFileWriter::Commit(const CString& path, DWORD dwFirstVisible, BOOL bEmptyWhenNone) {
    if (path.IsEmpty())
        return FALSE;
    std::string contents;
    if (m_nRecords != 0 || !bEmptyWhenNone) {
        try {
            CMemFile header(256);
            CArchive ar(&header, CArchive::store, stamps::kArchiveBufferSize);
            stamps::WriteHeader(ar, m_nRecords, dwFirstVisible);
            ar.Close();
            contents = MemoryFileBytes(header, header.GetLength());
        } catch (CException* e) {
            // An MFC exception caught by pointer has to be released with Delete.
            e->Delete();
            return FALSE;
        }
        contents += MemoryFileBytes(m_body, m_nBodyBytes);
    }
    return kernel::ReplaceFileAtomically(path.Str(), contents) ? TRUE : FALSE;
}
