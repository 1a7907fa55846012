// Builds a whole stamp file in memory and puts it in place atomically, so that a failure at any
// point leaves the previous file (or no file) exactly as it was, and the header's count always
// equals the records that follow it.
#pragma once

#include "stamps/stampfile.h"

class CStampFileWriter {
public:
    CStampFileWriter();
    ~CStampFileWriter();
    CStampFileWriter(const CStampFileWriter&) = delete;
    CStampFileWriter& operator=(const CStampFileWriter&) = delete;

    // Appends one record: its type code, its name and the stamp's payload. A framework exception
    // from the stamp's Serialize leaves the records added before it intact and passes on.
    void AddRecord(DWORD dwType, const CString& strName, CUAO& stamp);
    DWORD_PTR GetRecordCount() const { return m_nRecords; }

    // Writes the header (with the number of records added) and the records to path, replacing the
    // file there only once everything is on disk. An empty file (no header) when bEmptyWhenNone is
    // set and no record was added.
    BOOL Commit(const CString& path, DWORD dwFirstVisible, BOOL bEmptyWhenNone = FALSE);

private:
    CMemFile m_body;
    ULONGLONG m_nBodyBytes = 0;
    DWORD_PTR m_nRecords = 0;
};
