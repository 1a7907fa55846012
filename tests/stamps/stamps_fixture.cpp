#include "tests/stamps/stamps_fixture.h"

#include "hostlib/image/pviz.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace stampstest {

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "stamps-test-XXXXXX").string();
    if (mkdtemp(pattern.data()))
        m_path = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    if (!m_path.empty())
        std::filesystem::remove_all(m_path, ignored);
}

ScopedEnvironment::~ScopedEnvironment() {
    for (const auto& [name, value] : m_saved)
        value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
}

void ScopedEnvironment::set(const std::string& name, const std::string& value) {
    if (!m_saved.count(name)) {
        const char* old = std::getenv(name.c_str());
        m_saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    setenv(name.c_str(), value.c_str(), 1);
}

std::string StampFolder::ReadStampFile() const {
    std::ifstream in(StampFile(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void StampFolder::WriteStampFile(const std::string& bytes) const {
    std::filesystem::create_directories(std::filesystem::path(StampFile()).parent_path());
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
    return image.Detach();
}

CUAOBmpStampWithMask ImageStamp(const wchar_t* name, int nType) {
    CUAOBmpStampWithMask stamp;
    stamp.m_strName = name;
    stamp.m_hDib = Block(nType, 0x3366CC);
    stamp.m_hMask = Block(5, 0xFFFFFF);
    stamp.m_rcPos = CRect(0, 0, 6, 4);
    return stamp;
}

CUAOBmpStamp PlainImageStamp() {
    CUAOBmpStamp stamp;
    stamp.m_strName = L"plain";
    stamp.m_hDib = Block(1, 0x00FF00);
    return stamp;
}

std::string Word(WORD value) {
    return std::string{static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
}

std::string Dword(DWORD value) {
    return Word(static_cast<WORD>(value & 0xFFFF)) + Word(static_cast<WORD>(value >> 16));
}

std::string WideString(const std::wstring& text) {
    std::string bytes = "\xFF\xFE\xFF";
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
    bytes += count < 0xFFFF ? Word(static_cast<WORD>(count)) : Word(0xFFFF) + Dword(count);
    return bytes + Dword(0);
}

std::string Record(DWORD type, const std::wstring& name, CObject& stamp) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        stamp.Serialize(ar);
        ar.Close();
    }
    std::string payload(static_cast<size_t>(file.GetLength()), '\0');
    file.SeekToBegin();
    file.Read(payload.data(), static_cast<UINT>(payload.size()));
    return Dword(type) + WideString(name) + payload;
}

} // namespace stampstest
