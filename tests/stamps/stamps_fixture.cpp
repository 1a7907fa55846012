/*
 * Builds stamp objects and the bytes of stamp files for the tests, and moves those bytes to and
 * from the test's own folder. The small encoders nest: Dword is made of Words, WideString and
 * Header use both, and a record joins a type code, a name and the payload the stamp itself
 * serializes. A file is the header followed by its records, simply concatenated, so tests can cut
 * or falsify any piece.
 */
#include "tests/stamps/stamps_fixture.h"

#include "hostlib/image/pviz.h"
#include "tests/common/stored_bytes.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace stampstest {

// A missing file reads as an empty string, the same as an empty one.
std::string StampFolder::ReadStampFile() const {
    std::ifstream in(StampFile(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void StampFolder::WriteStampFile(const std::string& bytes) const {
    std::filesystem::create_directories(std::filesystem::path(StampFile()).parent_path());
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // the caller goes on.
    std::ofstream(StampFile(), std::ios::binary) << bytes;
}

CUAOTextStamp TextStamp(const wchar_t* text) {
    LOGFONTW lf{};
    lf.lfHeight = -20;
    CString raw(text);
    CUAOTextStamp stamp(&lf, &raw, RGB(200, 0, 0), 0);
    stamp.m_rcPos = CRect(0, 0, 80, 30);
    return stamp;
}

static HGLOBAL Block(int nType, DWORD rgb) {
    PViz image;
    image.CreateImage(nType, 6, 4, 0, nullptr, 0, 0, 0xF, 0, 0);
    image.FillRect(nullptr, rgb);
    // Detach gives up the handle, so the PViz destructor does not free a block the stamp now
    // holds.
    return image.Detach();
}

CUAOBmpStampWithMask ImageStamp(const wchar_t* name, int nType) {
    CUAOBmpStampWithMask stamp;
    stamp.m_strName = name;
    stamp.m_hDib = Block(nType, 0x3366CC);
    stamp.m_hMask = Block(viz::kImage256Greys, 0xFFFFFF);
    stamp.m_rcPos = CRect(0, 0, 6, 4);
    return stamp;
}

CUAOBmpStamp PlainImageStamp() {
    CUAOBmpStamp stamp;
    stamp.m_strName = L"plain";
    stamp.m_hDib = Block(viz::kImageTrueColor, 0x00FF00);
    return stamp;
}

// Low byte first, as the archive stores it.
std::string Word(WORD value) {
    return std::string{static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
}

std::string Dword(DWORD value) {
    return Word(static_cast<WORD>(value & 0xFFFF)) + Word(static_cast<WORD>(value >> 16));
}

std::string WideString(const std::wstring& text) {
    std::string bytes = "\xFF\xFE\xFF";
    // Lengths from 255 take the mark FF and a word: 600 becomes FF 58 02.
    if (text.size() < 0xFF)
        bytes += static_cast<char>(text.size());
    else
        bytes += "\xFF" + Word(static_cast<WORD>(text.size()));
    for (wchar_t ch : text)
        bytes += Word(static_cast<WORD>(ch));
    return bytes;
}

std::string Header(DWORD count, const std::wstring& signature) {
    std::string bytes = WideString(signature) + Dword(1);
    // 3 becomes 03 00; 0xF0000000 becomes FF FF 00 00 00 F0.
    bytes += count < 0xFFFF ? Word(static_cast<WORD>(count)) : Word(0xFFFF) + Dword(count);
    return bytes + Dword(0);
}

std::string Record(DWORD type, const std::wstring& name, CObject& stamp) {
    return Dword(type) + WideString(name) + lcctest::Store(stamp);
}

std::string OneByteNameRecord(DWORD type, const std::string& name, CObject& stamp) {
    return Dword(type) + std::string(1, static_cast<char>(name.size())) + name + lcctest::Store(stamp);
}

} // namespace stampstest
