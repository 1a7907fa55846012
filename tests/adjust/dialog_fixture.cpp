#include "tests/adjust/dialog_fixture.h"

#include "app/generated_photo.h"
#include "app/host_resources.h"
#include "platform/afx/afx.h"

#include <cstdlib>
#include <filesystem>

namespace adjusttest {

// The dialog class is registered with the first dialog, with the arrow.
HCURSOR DialogClassCursor() {
    WNDCLASSW wc{};
    return GetClassInfoW(nullptr, WC_DIALOG, &wc) ? wc.hCursor : LoadCursorW(nullptr, IDC_ARROW);
}

void AdjustDialogTest::SetUp() {
    // The host supplies the thumbnail and wheel cursors, as it does when it runs the dialogs.
    static const bool registered = (host::RegisterHostResources(), true);
    (void)registered;
    m_module = ::LoadLibraryW(L"DODezOzi.dll");
    ASSERT_NE(m_module, nullptr);
    m_photo = host::MakeGeneratedPhoto(320, 240, 3);
    ASSERT_TRUE(m_photo);
    m_classCursorBefore = DialogClassCursor();
    present::RunUntilIdle();
    m_before = present::ReadCounters();
}

void AdjustDialogTest::TearDown() {
    present::RunUntilIdle();
    EXPECT_EQ(present::ReadCounters(), m_before) << "the dialog returns what it was handed";
    EXPECT_EQ(DialogClassCursor(), m_classCursorBefore) << "the dialog class keeps its cursor";
    m_photo.reset();
    if (m_module)
        ::FreeLibrary(m_module);
}

void AdjustDialogTest::Screenshot(HWND hwnd, const std::string& name) {
    const char* folder = std::getenv("DOD_SCREENSHOT_DIR");
    std::filesystem::path dir =
        folder && *folder ? folder : std::filesystem::temp_directory_path() / "adjust-shots";
    std::filesystem::create_directories(dir);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string path = (dir / (std::string(info->name()) + "_" + name + ".png")).string();
    std::string error;
    EXPECT_TRUE(present::SaveWindowPng(hwnd, path, &error)) << error;
}

POINT AdjustDialogTest::CentreOf(HWND dialog, int id) {
    HWND control = ::GetDlgItem(dialog, id);
    RECT r{};
    ::GetWindowRect(control, &r);
    POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ::ScreenToClient(dialog, &p);
    return p;
}

std::wstring AdjustDialogTest::TextOf(HWND dialog, int id) {
    wchar_t buffer[520] = {};
    ::GetDlgItemTextW(dialog, id, buffer, 520);
    return buffer;
}

} // namespace adjusttest
