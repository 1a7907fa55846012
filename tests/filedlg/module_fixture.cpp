/*
 * Gives each test a private environment and checks that it leaves nothing behind. SetUp points the
 * home, settings and temporary folders into m_root before it loads the module, then records the
 * counters. TearDown compares them again once the windows have settled and only then frees the
 * module. The settings helpers read and write the one ini file under the private config folder.
 */
#include "tests/filedlg/module_fixture.h"

#include "platform/afx/afx.h"
#include "platform/kernel/kernel.h"
#include "platform/user/testing.h"
#include "platform/user/window_text.h"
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
    // Taken after loading, so what the module itself holds does not count as a leak of the test.
    m_start = present::ReadCounters();
}

void ModuleFixture::TearDown() {
    present::RunUntilIdle();
    // Temporary wrapper objects are dropped before the comparison; left in place they could be
    // counted as leaks.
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
    // The ini file's folder does not exist in a fresh scratch home, so it is made before the
    // write.
    std::filesystem::create_directories(m_root / "config/DODezOzi");
    const std::wstring ini = std::filesystem::path(m_root / "config/DODezOzi/DODezOzi.ini").wstring();
    WritePrivateProfileStringW(L"Import", key, value, ini.c_str());
}

std::wstring TextOf(HWND hwnd) {
    return user::WindowText(hwnd);
}

HWND Control(HWND top, int id) {
    return present::FindById(top, id);
}

} // namespace moduletest
