// The stamp file as the stamps dialog opens it: the dialog reads the library into its list, shows the
// first stamp's preview and closes with OK, which saves the list. Every count the platform keeps comes
// back where it was. A library the dialog read whole (it told nothing) saves, and that save opens as
// the same list and closes to the same bytes.
#include "annotation/uaopreviewwnd.h"
#include "fuzz/scratch_profile.h"
#include "hostlib/common/lcc.h"
#include "platform/afx/afx.h"
#include "platform/present/driver.h"
#include "stamps/dialogstamp.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

int g_told = 0;

int CALLBACK CountMessage(HWND, LPCWSTR, LPCWSTR, UINT) {
    ++g_told;
    return IDOK;
}

struct Module {
    Module() {
        fuzzing::ScratchProfile::Get();
        setenv("DOD_TEXTS_FILE", DOD_SOURCE_ROOT "/app/data/texts.ini", 1);
        lcc::SetMessageBoxFunction(CountMessage);
        if (!::LoadLibraryW(L"DODezOzi.dll"))
            __builtin_trap();
        CUAOPreviewWnd::RegisterWndClass(::GetModuleHandleW(nullptr));
    }
    CWinApp app{L"Stamps dialog fuzz"};
};

std::string StampFile() {
    CString path = stamps::StampFilePath();
    std::wstring wide = path.Str();
    return std::string(wide.begin(), wide.end());
}

// Opens the dialog on the stamp file and closes it with OK; the names it listed.
std::vector<std::wstring> OpenAndClose() {
    std::vector<std::wstring> names;
    present::ModalScripts scripts;
    scripts.Then([&](HWND dialog) {
        ::UpdateWindow(dialog); // the selected stamp's preview is drawn
        CListCtrl* list = static_cast<CListCtrl*>(CWnd::FromHandle(::GetDlgItem(dialog, IDC_LIST_STAMP)));
        for (int i = 0; i < list->GetItemCount(); ++i)
            names.push_back(list->GetItemText(i, 0).Str());
        ::SendMessageW(dialog, WM_COMMAND, IDOK, 0);
    });
    CDialogStamp dialog;
    dialog.DoModal();
    present::RunUntilIdle();
    AfxDeleteTempMaps();
    return names;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Module module;
    const std::string file = StampFile();
    std::filesystem::path folder = std::filesystem::path(file).parent_path();
    std::filesystem::remove_all(folder); // backups of damaged libraries go with the input
    std::filesystem::create_directories(folder);
    fuzzing::WriteBytes(file, data, size);
    const present::Counters start = present::ReadCounters();
    g_told = 0;
    const std::vector<std::wstring> names = OpenAndClose();
    if (present::ReadCounters() != start)
        __builtin_trap(); // the dialog gives back every block, object and window it took
    if (g_told != 0)
        return 0; // damaged: told, and kept aside before the save
    const std::string once = fuzzing::FileBytes(file);
    if (OpenAndClose() != names || g_told != 0)
        __builtin_trap(); // the saved library opens whole as the same list
    if (fuzzing::FileBytes(file) != once)
        __builtin_trap(); // and closes to the same bytes
    return 0;
}
