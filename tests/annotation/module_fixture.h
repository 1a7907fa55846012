// Running the module's dialogs as the host does: the module loaded (its resources in the chain), an
// application object that records help requests, a private home with the shipped texts, the host's
// message boxes recorded instead of shown, and every platform count back where it started.
#pragma once

#include "platform/afx/afx.h"
#include "platform/present/driver.h"
#include "tests/common/scratch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace moduletest {

class CRecordingApp : public CWinApp {
public:
    CRecordingApp() : CWinApp(L"Module test") {}
    void WinHelp(DWORD_PTR dwData, UINT nCmd) override { requests.emplace_back(dwData, nCmd); }
    std::vector<std::pair<DWORD_PTR, UINT>> requests;
};

struct ShownMessage {
    std::wstring text;
    UINT style = 0;
    HWND owner = nullptr;
    HINSTANCE resourceHandle = nullptr; // the current resource handle while it was shown
};

class ModuleTest : public ::testing::Test {
public:
    // Every message the host's message box was asked to show.
    static std::vector<ShownMessage>& Messages();

protected:
    void SetUp() override;
    void TearDown() override;
    // Writes a text file of the given lines in place of the shipped one.
    void UseTexts(const std::string& contents);
    std::string DataFolder() const { return m_root / "data/DODezOzi"; }

    lcctest::TempFolder m_root{"module-test"};
    lcctest::ScopedEnvironment m_env;
    CRecordingApp m_app;
    HMODULE m_module = nullptr;
    present::Counters m_start;
    present::ModalScripts m_scripts;
};

// The text of a dialog's control.
std::wstring ItemText(HWND dialog, int id);
std::wstring WindowText(HWND hwnd);
void ClickItem(HWND dialog, int id);
// Puts the caret in the edit, selects everything and types the text through the keyboard path.
void TypeInto(HWND dialog, int id, const wchar_t* text);

} // namespace moduletest
