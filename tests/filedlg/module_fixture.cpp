#include "tests/filedlg/module_fixture.h"

#include "app/stampfile/png_writer.h"
#include "hostlib/image/vizfuncs.h"
#include "platform/afx/afx.h"
#include "platform/kernel/kernel.h"
#include "platform/user/testing.h"
#include "tests/common/source_texts.h"

#include <filesystem>

namespace moduletest {

void ModuleFixture::SetUp() {
    ASSERT_FALSE(m_root.path().empty());
    m_env.set("HOME", m_root.path().string());
    m_env.set("XDG_CONFIG_HOME", m_root / "config");
    m_env.set("XDG_DATA_HOME", m_root / "data");
    m_env.set("XDG_CACHE_HOME", m_root / "cache");
    m_env.set("DOD_TEXTS_FILE", lcctest::SourceTextsFile());
    std::filesystem::create_directories(m_root / "tmp");
    std::filesystem::permissions(m_root / "tmp", std::filesystem::perms::owner_all);
    kernel::SetTempFolderForTesting(m_root / "tmp");
    m_hModule = LoadLibraryW(L"DODezOzi.dll");
    ASSERT_NE(m_hModule, nullptr);
    m_start = present::ReadCounters();
}

void ModuleFixture::TearDown() {
    present::RunUntilIdle();
    AfxDeleteTempMaps();
    EXPECT_EQ(present::ReadCounters(), m_start) << user::DescribeOpenWindows();
    FreeLibrary(m_hModule);
    kernel::SetTempFolderForTesting("");
}

std::wstring ModuleFixture::Path(const std::string& name) const {
    return std::filesystem::path(m_root / name).wstring();
}

std::wstring ModuleFixture::ImportSetting(const wchar_t* key) const {
    wchar_t value[64] = {};
    const std::wstring ini = std::filesystem::path(m_root / "config/DODezOzi/DODezOzi.ini").wstring();
    GetPrivateProfileStringW(L"Import", key, L"", value, 64, ini.c_str());
    return value;
}

void ModuleFixture::SetImportSetting(const wchar_t* key, const wchar_t* value) const {
    std::filesystem::create_directories(m_root / "config/DODezOzi");
    const std::wstring ini = std::filesystem::path(m_root / "config/DODezOzi/DODezOzi.ini").wstring();
    WritePrivateProfileStringW(L"Import", key, value, ini.c_str());
}

bool WriteBmp(const std::string& path, int width, int height, LONG dpmX) {
    PViz image;
    if (!image.CreateImage(1, width, height, 0, nullptr, 0, 0, 15, 0, 0))
        return false;
    BITMAPINFOHEADER* header = image.GetBIH();
    header->biXPelsPerMeter = dpmX;
    header->biYPelsPerMeter = dpmX;
    auto* bits = reinterpret_cast<BYTE*>(header) + header->biSize;
    const int stride = (width * 3 + 3) & ~3;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            BYTE* p = bits + y * stride + x * 3;
            p[0] = BYTE(x * 255 / std::max(1, width - 1));
            p[1] = BYTE(y * 255 / std::max(1, height - 1));
            p[2] = BYTE((x + y) & 0xFF);
        }
    HGLOBAL block = image.GetHandle();
    return VIZ_SAVEDIB(&block, 1, 15, std::filesystem::path(path).wstring().c_str()) != FALSE;
}

bool WriteDeepPng(const std::string& path, int width, int height, int channels) {
    stampfile::PngImage png;
    png.width = width;
    png.height = height;
    png.channels = channels;
    png.bitDepth = 16;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < channels; ++c)
                png.samples.push_back(uint16_t((x * 997 + y * 131 + c * 20000) & 0xFFFF));
    return stampfile::WritePng(path, png);
}

bool WriteTruncatedPng(const std::string& path, int width, int height) {
    stampfile::PngImage png;
    png.width = width;
    png.height = height;
    for (int i = 0; i < width * height * 3; ++i)
        png.samples.push_back(uint16_t((i * 7919) & 0xFF));
    if (!stampfile::WritePng(path, png))
        return false;
    std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
    return true;
}

std::wstring TextOf(HWND hwnd) {
    wchar_t text[1024] = {};
    GetWindowTextW(hwnd, text, 1024);
    return text;
}

HWND Control(HWND top, int id) {
    return present::FindById(top, id);
}

} // namespace moduletest
