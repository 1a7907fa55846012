// Running the stamps dialog on a library of a test's own: writing the stamp file, reading it back,
// and looking at the dialog's list as a user sees it.
#pragma once

#include "annotation/uaopreviewwnd.h"
#include "stamps/dialogstamp.h"
#include "tests/annotation/module_fixture.h"
#include "tests/stamps/stamps_fixture.h"

#include <string>
#include <vector>

namespace stampstest {

struct Entry {
    DWORD type;
    std::wstring name;
    CUAO* stamp;
};

class StampsDialogTest : public moduletest::ModuleTest {
protected:
    std::string StampPath() const { return DataFolder() + "/stamp.___"; }
    void WriteLibrary(const std::vector<Entry>& entries, DWORD firstVisible = 0) const;
    void WriteBytes(const std::string& bytes) const;
    std::string ReadBytes() const { return ReadBytesOf(StampPath()); }
    static std::string ReadBytesOf(const std::string& path);
    // The records of the stamp file, in file order.
    std::vector<stamps::StoredStamp> ReadLibrary() const;
    std::vector<std::wstring> LibraryNames() const;
};

CListCtrl* ListOf(HWND dialog);
std::vector<std::wstring> ListNames(HWND dialog);
int SelectedIndex(HWND dialog);
void ClickListItem(HWND dialog, int index);
bool Enabled(HWND dialog, int id);
CUAOPreviewWnd* PreviewOf(HWND dialog);

} // namespace stampstest
