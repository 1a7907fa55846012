/*
 * Puts a stamp library on disk for the stamps dialog, reads it back afterwards and looks into the
 * open dialog through its window handle. WriteLibrary goes through the stamp writer and WriteBytes
 * stores raw bytes, so a test can start from a well-formed or a damaged file at the same
 * StampPath. The free functions need a live dialog, so tests call them from a script while DoModal
 * is running and keep the results for later checks.
 */
#include "tests/stamps/dialogstamp_fixture.h"

#include "annotation/uaopreviewwnd.h"
#include "stamps/stampwriter.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace stampstest {

// Records go out in the order of entries, unsorted. The stamps are borrowed and must stay alive
// for the call.
void StampsDialogTest::WriteLibrary(const std::vector<Entry>& entries, DWORD firstVisible) const {
    std::filesystem::create_directories(DataFolder());
    CStampFileWriter writer;
    for (const Entry& e : entries)
        writer.AddRecord(e.type, CString(e.name.c_str()), *e.stamp);
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(writer.Commit(CString(StampPath().c_str()), firstVisible));
}

void StampsDialogTest::WriteBytes(const std::string& bytes) const {
    std::filesystem::create_directories(DataFolder());
    lcctest::WriteFile(StampPath(), bytes);
}

std::string StampsDialogTest::ReadBytesOf(const std::string& path) {
    // A file that can't be opened gives an empty string, the same as an empty file.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<stamps::StoredStamp> StampsDialogTest::ReadLibrary() const {
    std::vector<stamps::StoredStamp> records;
    // A failed read is reported, yet the records gathered up to then are still returned.
    EXPECT_TRUE(stamps::ReadStampFile(CString(StampPath().c_str()),
                                      [&](CArchive& ar) { stamps::ReadAllStamps(ar, records); }));
    return records;
}

std::vector<std::wstring> StampsDialogTest::LibraryNames() const {
    std::vector<std::wstring> names;
    for (const stamps::StoredStamp& r : ReadLibrary())
        names.push_back(r.strName.Str());
    return names;
}

CListCtrl* ListOf(HWND dialog) {
    return static_cast<CListCtrl*>(CWnd::FromHandle(::GetDlgItem(dialog, IDC_LIST_STAMP)));
}

std::vector<std::wstring> ListNames(HWND dialog) {
    CListCtrl* list = ListOf(dialog);
    std::vector<std::wstring> names;
    for (int i = 0; i < list->GetItemCount(); ++i)
        names.push_back(list->GetItemText(i, 0).Str());
    return names;
}

int SelectedIndex(HWND dialog) {
    // Gives -1 when nothing is selected.
    return ListOf(dialog)->GetNextItem(-1, LVNI_SELECTED);
}

void ClickListItem(HWND dialog, int index) {
    CListCtrl* list = ListOf(dialog);
    CRect r;
    list->GetItemRect(index, &r, LVIR_LABEL);
    present::Click(list->m_hWnd, r.CenterPoint());
}

bool Enabled(HWND dialog, int id) {
    return ::IsWindowEnabled(::GetDlgItem(dialog, id)) != FALSE;
}

CUAOPreviewWnd* PreviewOf(HWND dialog) {
    // Gives null when the control has no permanent CWnd of this class.
    return dynamic_cast<CUAOPreviewWnd*>(CWnd::FromHandlePermanent(::GetDlgItem(dialog, IDC_STAMP_PREVIEW)));
}

} // namespace stampstest
