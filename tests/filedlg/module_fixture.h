// A scratch home for tests of the module's dialogs: private settings, data, temporary and cache
// folders, the shipped text file, the module loaded as the host loads it, and image files to open.
#pragma once

#include "hostlib/image/pviz.h"
#include "platform/present/driver.h"
#include "tests/common/scratch.h"
#include "tests/filedlg/test_images.h"

#include <gtest/gtest.h>

#include <string>

namespace moduletest {

using namespace imagefiles;

class ModuleFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::wstring Path(const std::string& name) const;
    std::string Native(const std::string& name) const { return m_root / name; }
    // The settings file's "Import" value for key, empty when there is none.
    std::wstring ImportSetting(const wchar_t* key) const;
    void SetImportSetting(const wchar_t* key, const wchar_t* value) const;
    // The temporary folder's cache root, "LCThm".
    std::string CacheRoot() const { return m_root / "tmp/LCThm"; }

    lcctest::TempFolder m_root{"module-dialog-test"};
    lcctest::ScopedEnvironment m_env;
    HMODULE m_hModule = nullptr;
    present::Counters m_start;
};

// The text of a window, and the window of a control anywhere under `top`.
std::wstring TextOf(HWND hwnd);
HWND Control(HWND top, int id);

} // namespace moduletest
