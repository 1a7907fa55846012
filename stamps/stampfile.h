// The stamp file "stamp.___" in the per-user data folder: an archive holding a header (signature,
// version 1, record count, first visible index) and then, per stamp, its type code, its name and the
// stamp object's own payload. Readers move from record to record only by reading each payload.
#pragma once

#include "hostlib/annot/uao_stamps.h"

#include <functional>
#include <memory>

// Type codes of the records.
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

// A new, empty object of the class a type code names, or NULL for an unknown code.
std::unique_ptr<CUAO> CreateStampObject(DWORD dwType);

struct StampHeader {
    CString strSignature;
    DWORD dwVersion = 0;
    DWORD_PTR nCount = 0;
    DWORD dwFirstVisible = 0;
};

void WriteHeader(CArchive& ar, DWORD_PTR nCount, DWORD dwFirstVisible);
StampHeader ReadHeader(CArchive& ar);
// Reads the header and raises the invalid-file exception unless its signature is exactly ours.
StampHeader ReadCheckedHeader(CArchive& ar);

// Opens the file at path, runs body on a loading archive unless the file is empty, and closes it.
// TRUE when nothing threw; a framework exception (file, archive, memory) gives FALSE.
BOOL ReadStampFile(const CString& path, const std::function<void(CArchive&)>& body);

} // namespace stamps
