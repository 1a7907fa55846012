// Strings in archives. The writer always uses the wide form:
//     FF FE FF, then the length in UTF-16 code units (a byte below FF; else FF and a WORD below FFFE;
//     else FF, FFFF and a DWORD), then the code units, little-endian, with no terminator.
// The reader also takes the one-byte form, whose length starts at the first byte: a byte below FF is
// the length; FF and a WORD below FFFE give it as that WORD; FF, FFFF and a DWORD give it as the
// DWORD. The WORD FFFE after the first FF marks the wide form instead.
#include "platform/afx/file/archive.h"

#include "platform/kernel/text/textcodec.h"

namespace {

struct StringHeader {
    ULONGLONG length = 0;
    bool wide = false;
};

// Reads the part of the length that follows the first byte FF: a WORD, else a DWORD, else a QWORD.
ULONGLONG ReadLongLength(CArchive& ar, WORD word) {
    if (word < 0xFFFE)
        return word;
    DWORD dword;
    ar >> dword;
    if (dword < 0xFFFFFFFFu)
        return dword;
    ULONGLONG qword;
    ar >> qword;
    return qword;
}

StringHeader ReadStringHeader(CArchive& ar) {
    StringHeader header;
    BYTE first;
    ar >> first;
    if (first < 0xFF) {
        header.length = first;
        return header;
    }
    WORD word;
    ar >> word;
    if (word == 0xFFFE) {
        header.wide = true;
        ar >> first;
        if (first < 0xFF) {
            header.length = first;
            return header;
        }
        ar >> word;
    }
    header.length = ReadLongLength(ar, word);
    return header;
}

void WriteWideLength(CArchive& ar, size_t length) {
    ar << static_cast<BYTE>(0xFF) << static_cast<WORD>(0xFFFE);
    if (length < 0xFF) {
        ar << static_cast<BYTE>(length);
        return;
    }
    ar << static_cast<BYTE>(0xFF);
    if (length < 0xFFFE) {
        ar << static_cast<WORD>(length);
        return;
    }
    ar << static_cast<WORD>(0xFFFF) << static_cast<DWORD>(length);
}

} // namespace

void CArchive::StoreCString(const CString& str) {
    std::u16string units = kernel::ToUtf16(str.Str());
    ASSERT(units.size() < 0xFFFFFFFFu);
    WriteWideLength(*this, units.size());
    Write(units.data(), static_cast<UINT>(units.size() * sizeof(char16_t)));
}

void CArchive::LoadCString(CString& str) {
    StringHeader header = ReadStringHeader(*this);
    // No file here holds 4 GiB, so a longer length is forged; it fails like any length past the end.
    if (header.length > 0x7FFFFFFFu)
        ThrowArchive(CArchiveException::endOfFile);
    ULONGLONG bytes = header.wide ? header.length * 2 : header.length;
    EnsureAvailable(bytes);
    if (header.wide) {
        std::u16string units(static_cast<size_t>(header.length), u'\0');
        ReadExact(units.data(), static_cast<UINT>(bytes));
        str = CString(kernel::FromUtf16(units));
        return;
    }
    std::string narrow(static_cast<size_t>(header.length), '\0');
    ReadExact(narrow.data(), static_cast<UINT>(bytes));
    str = CString(kernel::FromCp1252(narrow));
}

CArchive& operator<<(CArchive& ar, const CString& str) {
    ar.StoreCString(str);
    return ar;
}

CArchive& operator>>(CArchive& ar, CString& str) {
    ar.LoadCString(str);
    return ar;
}
