/*
 * Prepares and checks the surroundings of each dialog test, and drives dialog controls through
 * clicks and keys. SetUp redirects the environment to a scratch folder, puts Recorder in place of
 * the host's message box and loads the module. Recorder fills the static list behind Messages(),
 * which SetUp empties so that no test sees another's messages. TearDown compares the platform
 * counters with those read at the end of SetUp, so a test must have closed what it opened.
 */
#include "tests/annotation/module_fixture.h"

#include "annotation/uaopreviewwnd.h"
#include "hostlib/common/lcc.h"
#include "platform/user/window_text.h"
#include "tests/common/source_texts.h"

#include <filesystem>

namespace moduletest {
namespace {

lcc::MessageBoxFunction g_previous = nullptr;

int CALLBACK Recorder(HWND owner, LPCWSTR text, LPCWSTR, UINT style) {
    ShownMessage m{text ? text : L"", style, owner, AfxGetResourceHandle()};
    ModuleTest::Messages().push_back(m);
    // Returns at once, so the caller goes on as if OK had been pressed, whatever buttons the style
    // asked for.
    return IDOK;
}

} // namespace

std::vector<ShownMessage>& ModuleTest::Messages() {
    static std::vector<ShownMessage> messages;
    return messages;
}

void ModuleTest::SetUp() {
    ASSERT_FALSE(m_root.path().empty());
    m_env.set("HOME", m_root.path().string());
    m_env.set("XDG_DATA_HOME", m_root / "data");
    m_env.set("XDG_CONFIG_HOME", m_root / "config");
    m_env.set("DOD_TEXTS_FILE", lcctest::SourceTextsFile());
    Messages().clear();
    g_previous = lcc::SetMessageBoxFunction(Recorder);
    m_module = ::LoadLibraryW(L"DODezOzi.dll");
    ASSERT_NE(m_module, nullptr);
    CUAOPreviewWnd::RegisterWndClass(::GetModuleHandleW(nullptr));
    // Read last, so the loaded module and the registered class belong to the baseline.
    m_start = present::ReadCounters();
}

void ModuleTest::TearDown() {
    // Pending messages and temporary wrappers may still hold counted objects, so both are cleared
    // before comparing.
    present::RunUntilIdle();
    AfxDeleteTempMaps();
    EXPECT_EQ(present::ReadCounters(), m_start) << "the dialog gives back what it took";
    EXPECT_EQ(m_scripts.Pending(), 0u) << "every scripted dialog opened";
    EXPECT_TRUE(m_scripts.Unscripted().empty()) << "no dialog opened without a script";
    if (m_module)
        ::FreeLibrary(m_module);
    lcc::SetMessageBoxFunction(g_previous);
}

void ModuleTest::UseTexts(const std::string& contents) {
    std::string path = m_root / "texts.ini";
    lcctest::WriteFile(path, contents);
    m_env.set("DOD_TEXTS_FILE", path);
}

std::wstring WindowText(HWND hwnd) {
    return user::WindowText(hwnd);
}

std::wstring ItemText(HWND dialog, int id) {
    return WindowText(::GetDlgItem(dialog, id));
}

void ClickItem(HWND dialog, int id) {
    HWND item = ::GetDlgItem(dialog, id);
    present::Click(item, present::ClientCenter(item));
}

void TypeInto(HWND dialog, int id, const wchar_t* text) {
    HWND edit = ::GetDlgItem(dialog, id);
    present::Click(edit, present::ClientCenter(edit));
    ::SendMessageW(edit, EM_SETSEL, 0, -1);
    // Typing nothing would leave the selected text in place, so an empty string deletes it
    // instead.
    if (*text)
        present::Type(text);
    else
        present::PressKey(VK_DELETE);
}

} // namespace moduletest
