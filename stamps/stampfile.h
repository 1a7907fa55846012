// The stamp file "stamp.___" in the per-user data folder: an archive holding a header (signature,
// version 1, record count, first visible index) and then, per stamp, its type code, its name and the
// stamp object's own payload. The file holds no record lengths, so a reader moves from record to
// record only by reading each payload with the class its type code names.
//
// Reading, in one place for every reader:
//
//     stamps::CStampFileReader reader(ar);
//     const DWORD_PTR nCount = reader.ReadHeader(stamps::SignatureCheck::Exact).nCount;
//     for (DWORD_PTR i = 0; i < nCount; ++i) {
//         stamps::StampRecord record = reader.ReadRecordHead(); // code and name
//         std::unique_ptr<CUAO> pStamp = reader.ReadObject(record); // the payload
//     }
//
// Writing goes through CStampFileWriter (stampwriter.h), which replaces the file atomically.
#pragma once

#include "hostlib/annot/uao_stamps.h"

#include <functional>
#include <memory>
#include <vector>

// Type codes of the records; also the stamps list's icon index.
enum StampType : DWORD {
    STAMP_TYPE_BMP = 0,     // CUAOBmpStamp
    STAMP_TYPE_TEXT = 1,    // CUAOTextStamp
    STAMP_TYPE_BMPMASK = 2, // CUAOBmpStampWithMask
};

namespace stamps {

inline constexpr const wchar_t* kSignature = L"Quillolc!LeafCabinet Stamp file\n";
inline constexpr const wchar_t* kFileName = L"stamp.___";
inline constexpr DWORD kVersion = 1;
inline constexpr int kArchiveBufferSize = 4096;

// The stamp file's full path; empty when the per-user data folder cannot be had.
CString StampFilePath();

// The class whose Serialize reads and writes a type code's payload; NULL for a code no class has.
CRuntimeClass* StampClass(DWORD dwType);
// A new, empty object of the class a type code names, or NULL for an unknown code.
std::unique_ptr<CUAO> CreateStampObject(DWORD dwType);

struct StampHeader {
    CString strSignature;
    DWORD dwVersion = 0;
    BOOL bHasCount = FALSE; // the count field was read
    DWORD_PTR nCount = 0;
    DWORD dwFirstVisible = 0;
};

struct StampRecord {
    DWORD dwType = 0;
    CString strName;
};

enum class SignatureCheck {
    Exact, // anything but our signature, to the letter, raises the invalid-file exception
    None,  // the signature is read and not judged
};

// Reads a stamp file from a loading archive. Every read raises the framework's exception on damage
// (end of file, invalid file, memory); callers catch it where their load ends.
class CStampFileReader {
public:
    explicit CStampFileReader(CArchive& ar) : m_ar(ar) {}

    // Reads the header. Header() takes each field as it is read, so after an exception it still
    // holds those before the damage (bHasCount tells whether the count was among them).
    const StampHeader& ReadHeader(SignatureCheck check);
    const StampHeader& Header() const { return m_header; }

    // Reads the next record's type code and name. A code that names no class raises the
    // invalid-file exception, since nothing tells where its payload ends.
    StampRecord ReadRecordHead();
    // Reads the record's payload into a new object of the class its code names.
    std::unique_ptr<CUAO> ReadObject(const StampRecord& record);
    // Reads the record's payload into stamp, which replaces what it held; stamp must be of the class
    // the record's code names.
    void ReadObjectInto(const StampRecord& record, CUAO& stamp);

private:
    CArchive& m_ar;
    StampHeader m_header;
};

// One whole record in memory, as the tour and the stamps dialog keep them.
struct StoredStamp {
    DWORD dwType = 0;
    CString strName;
    std::unique_ptr<CUAO> pStamp;
};

// Reads every record of a loading archive, checking the signature exactly. Bytes past the records
// the header counts are damage: the whole records among them are read on into stamps, and then the
// invalid-file exception is raised.
void ReadAllStamps(CArchive& ar, std::vector<StoredStamp>& stamps);

// TRUE when what lies at path is no file a reader can use or a save may replace: a folder, a link
// loop, a FIFO, socket or device. A missing file or a dangling link is not.
BOOL IsUnusableStampFile(const CString& path);

// Opens the file at path, runs body on a loading archive unless the file is empty, and closes it.
// TRUE when nothing threw; a framework exception (file, archive, memory) gives FALSE.
BOOL ReadStampFile(const CString& path, const std::function<void(CArchive&)>& body);

// Writes the header to a storing archive; CStampFileWriter uses it.
void WriteHeader(CArchive& ar, DWORD_PTR nCount, DWORD dwFirstVisible);

} // namespace stamps
