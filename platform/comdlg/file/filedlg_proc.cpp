// The open-file dialog's procedure: browsing folders, the list and the two combos, the name box,
// accepting a file, and the CDM_ messages its child sends.
//
// The name box holds the file selected in the list (selecting a folder empties it), so the path a
// child reads with CDM_GETFILEPATH is always the selected file or what the user typed.
#include "platform/comdlg/file/filedlg_run.h"

#include "platform/kernel/files/paths.h"
#include "platform/user/controls.h"
#include "platform/user/window_text.h"

#include <algorithm>

namespace comdlg::file {
namespace {

// NULL until OnInitDialog stores the pointer; FileDialogProc leaves messages that come earlier to
// the default handling.
FileDialogRun* RunOf(HWND dialog) {
    return reinterpret_cast<FileDialogRun*>(GetWindowLongPtrW(dialog, DWLP_USER));
}

std::wstring ItemText(HWND dialog, int id) {
    return user::WindowText(GetDlgItem(dialog, id));
}

// Text of nothing but spaces becomes empty: the first erase removes it all, and in the second npos
// + 1 wraps to 0.
std::wstring Trimmed(std::wstring text) {
    text.erase(0, text.find_first_not_of(L' '));
    text.erase(text.find_last_not_of(L' ') + 1);
    return text;
}

// A typed wildcard takes precedence over the combo's type. NULL when there is neither, as when the
// caller gave no filter.
const FileType* CurrentType(const FileDialogRun& run) {
    if (run.usingTypedPattern)
        return &run.typedPattern;
    return run.types.empty() ? nullptr : &run.types[size_t(run.typeIndex)];
}

void FillList(FileDialogRun& run) {
    HWND list = GetDlgItem(run.dialog, lst1);
    SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
    for (size_t i = 0; i < run.entries.size(); ++i) {
        // Row i shows entries[i]. SelectedEntry and OnItemChanged index entries by row number, so
        // the list and the vector must keep the same order.
        item.iItem = int(i);
        item.pszText = run.entries[i].name.data();
        // Image 0 is the folder and 1 the file, the order CreateEntryIcons gives them.
        item.iImage = run.entries[i].folder ? 0 : 1;
        item.lParam = LPARAM(i);
        SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
}

// Lists the folder and makes it current; an unreadable folder is reported and the dialog stays.
void ShowFolder(FileDialogRun& run, const std::wstring& folder, std::vector<FolderEntry> entries) {
    // The caller has already read the entries, so nothing here can fail halfway and leave the
    // folder and its list at odds.
    run.folder = folder;
    run.entries = std::move(entries);
    FillList(run);
    FillLookIn(run);
    // The first folder is shown before the child has had CDN_INITDONE; OnInitDialog sends this
    // notification itself afterwards.
    if (run.initDone)
        NotifyChild(run, CDN_FOLDERCHANGE);
}

bool Navigate(FileDialogRun& run, const std::wstring& folder) {
    // Reading into a local vector keeps the current folder and its entries intact when the new one
    // cannot be read.
    std::vector<FolderEntry> entries;
    if (ListFolder(folder, CurrentType(run), &entries) != ListResult::Listed) {
        Warn(run, folder + L"\nThis folder cannot be read.");
        FillLookIn(run); // puts the combo back on the current folder
        return false;
    }
    ShowFolder(run, folder, std::move(entries));
    return true;
}

// Reads the same folder again after the filter changed. The name box and the "Look in" box stay as
// they are, and no CDN_FOLDERCHANGE is sent.
void Relist(FileDialogRun& run) {
    if (ListFolder(run.folder, CurrentType(run), &run.entries) == ListResult::Listed)
        FillList(run);
}

int SelectedIndex(HWND dialog) {
    // Starting at -1 includes row 0 in the search; the answer is -1 when nothing is selected.
    return int(SendDlgItemMessageW(dialog, lst1, LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED));
}

// The pointer goes into run.entries, so it is good only until the next Navigate or Relist. Callers
// that open a folder copy the entry or finish with it first.
const FolderEntry* SelectedEntry(FileDialogRun& run) {
    int index = SelectedIndex(run.dialog);
    return index >= 0 && size_t(index) < run.entries.size() ? &run.entries[size_t(index)] : nullptr;
}

bool HasWildcard(const std::wstring& text) {
    return text.find_first_of(L"*?") != std::wstring::npos;
}

void Accept(FileDialogRun& run, const std::wstring& path) {
    // The notification takes a writable buffer, so the child gets a copy; whatever it writes there
    // leaves the chosen path unchanged.
    std::wstring file = path;
    if (NotifyChild(run, CDN_FILEOK, file.data()) != 0)
        return; // the child refused the file
    run.chosen = path;
    EndDialog(run.dialog, IDOK);
}

void OpenEntry(FileDialogRun& run, const FolderEntry& entry) {
    // Built before Navigate, because entry may point into run.entries, which Navigate replaces.
    const std::wstring path = JoinPath(run.folder, entry.name);
    if (entry.folder) {
        // The box is cleared only after the move, so a failed one keeps what the user had there.
        if (Navigate(run, path))
            SetDlgItemTextW(run.dialog, edt1, L"");
        return;
    }
    // An empty answer means FileFor has already warned or the user declined, and the dialog stays
    // open.
    if (std::wstring file = FileFor(run, path); !file.empty())
        Accept(run, file);
}

// The list's entry whose name the name box holds exactly: a name taken from the list is used as it
// is, never trimmed, split at a backslash or read as a wildcard.
const FolderEntry* ListedNameInBox(FileDialogRun& run) {
    // A selection alone is not enough: after picking a.txt the user may type b.txt over it, and
    // that text must be handled as typed.
    const FolderEntry* entry = SelectedEntry(run);
    return entry && !entry->folder && ItemText(run.dialog, edt1) == entry->name ? entry : nullptr;
}

std::wstring NameInBox(FileDialogRun& run) {
    if (const FolderEntry* entry = ListedNameInBox(run))
        return entry->name;
    return Trimmed(ItemText(run.dialog, edt1));
}

// A typed wildcard filters the list; with a folder part ("sub/*.bmp") the dialog moves to that
// folder first. False when the name part has no wildcard.
bool FilterByTyped(FileDialogRun& run, const std::wstring& typed) {
    const size_t slash = typed.find_last_of(L"/\\");
    const std::wstring pattern = slash == std::wstring::npos ? typed : typed.substr(slash + 1);
    if (!HasWildcard(pattern))
        return false;
    // Kept so that a failed move can put the previous filter back.
    const FileType patternBefore = run.typedPattern;
    const bool usingBefore = run.usingTypedPattern;
    // Set before listing, since both Relist and Navigate filter by CurrentType.
    run.typedPattern = FileType{pattern, {pattern}};
    run.usingTypedPattern = true;
    if (slash == std::wstring::npos) {
        Relist(run);
        return true;
    }
    const std::wstring folder = ResolvePath(run.folder, typed.substr(0, slash + 1));
    bool moved = IsFolder(folder) && Navigate(run, folder);
    // A folder that exists but cannot be read was already reported by Navigate, so just the
    // missing one is reported here.
    if (!IsFolder(folder))
        Warn(run, folder + L"\nThe path does not exist.\nPlease verify the correct path was given.");
    if (moved) {
        SetDlgItemTextW(run.dialog, edt1, pattern.c_str());
    } else {
        run.typedPattern = patternBefore;
        run.usingTypedPattern = usingBefore;
    }
    return true;
}

// Open: a typed folder or path goes there, a wildcard filters the list, a file name is accepted.
void OnOpen(FileDialogRun& run) {
    // The order of the tests matters: a listed name comes first because it may itself contain a
    // wildcard or backslash, and wildcards come before paths so that "*.bmp" filters instead of
    // naming a file.
    if (const FolderEntry* entry = ListedNameInBox(run)) {
        FolderEntry copy = *entry;
        OpenEntry(run, copy);
        return;
    }
    const std::wstring typed = Trimmed(ItemText(run.dialog, edt1));
    if (typed.empty()) {
        // Selecting a folder empties the name box, so an empty box with a folder selected means
        // open that folder. With no folder selected, Open does nothing.
        if (const FolderEntry* entry = SelectedEntry(run); entry && entry->folder)
            OpenEntry(run, *entry);
        return;
    }
    if (FilterByTyped(run, typed))
        return;
    const std::wstring path = ResolvePath(run.folder, typed);
    if (IsFolder(path)) {
        if (Navigate(run, path))
            SetDlgItemTextW(run.dialog, edt1, L"");
        return;
    }
    if (std::wstring file = FileFor(run, path); !file.empty())
        Accept(run, file);
}

void OnTypeChange(FileDialogRun& run) {
    // CB_GETCURSEL gives -1 when no row is selected, which the check below rejects.
    int index = int(SendDlgItemMessageW(run.dialog, cmb1, CB_GETCURSEL, 0, 0));
    if (index < 0 || size_t(index) >= run.types.size())
        return;
    run.typeIndex = index;
    // Picking a type ends the typed wildcard; otherwise CurrentType would go on returning it.
    run.usingTypedPattern = false;
    // The caller's index counts from 1, so row 1 is stored as 2. It is written before the
    // notification so that the child can read it there.
    run.ofn->nFilterIndex = DWORD(index + 1);
    Relist(run);
    NotifyChild(run, CDN_TYPECHANGE);
}

void OnLookIn(FileDialogRun& run) {
    int index = int(SendDlgItemMessageW(run.dialog, cmb2, CB_GETCURSEL, 0, 0));
    std::vector<std::wstring> chain = FolderChain(run.folder);
    // The row number is used as an index into the chain, matching the order FillLookIn added them.
    // Picking the current folder again does not reload it.
    if (index >= 0 && size_t(index) < chain.size() && chain[size_t(index)] != run.folder)
        Navigate(run, chain[size_t(index)]);
}

INT_PTR OnCommand(FileDialogRun& run, int id, int code) {
    switch (id) {
    case IDOK:
        OnOpen(run);
        return TRUE;
    case IDCANCEL:
        EndDialog(run.dialog, IDCANCEL);
        return TRUE;
    case ctl1:
        // The root has no parent to go up to.
        if (code == BN_CLICKED && run.folder != L"/")
            Navigate(run, ParentFolder(run.folder));
        return TRUE;
    case cmb1:
        if (code == CBN_SELCHANGE)
            OnTypeChange(run);
        return TRUE;
    case cmb2:
        if (code == CBN_SELCHANGE)
            OnLookIn(run);
        return TRUE;
    }
    return FALSE;
}

void OnItemChanged(FileDialogRun& run, const NMLISTVIEW& change) {
    // Acts only when a row goes from unselected to selected. A change of focus alone, or a row
    // losing its selection, leaves the name box as it is.
    if (!(change.uChanged & LVIF_STATE) || !(change.uNewState & LVIS_SELECTED) ||
        (change.uOldState & LVIS_SELECTED) || change.iItem < 0 || size_t(change.iItem) >= run.entries.size())
        return;
    const FolderEntry& entry = run.entries[size_t(change.iItem)];
    // The box is set before the notification, so a child that asks for CDM_GETFILEPATH while
    // handling it gets the new file.
    SetDlgItemTextW(run.dialog, edt1, entry.folder ? L"" : entry.name.c_str());
    NotifyChild(run, CDN_SELCHANGE);
}

INT_PTR OnListNotify(FileDialogRun& run, const NMHDR& hdr) {
    if (hdr.code == LVN_ITEMCHANGED) {
        OnItemChanged(run, reinterpret_cast<const NMLISTVIEW&>(hdr));
    } else if (hdr.code == NM_DBLCLK) {
        if (const FolderEntry* entry = SelectedEntry(run)) {
            FolderEntry copy = *entry; // the listing changes when a folder opens
            OpenEntry(run, copy);
        }
    } else if (hdr.code == LVN_KEYDOWN) {
        // Backspace in the list does what the Up button does.
        if (reinterpret_cast<const NMLVKEYDOWN&>(hdr).wVKey == VK_BACK && run.folder != L"/")
            Navigate(run, ParentFolder(run.folder));
    }
    return FALSE;
}

// Copies text into the caller's buffer of `chars` characters; the answer is the size it needs.
LRESULT CopyOut(const std::wstring& text, WPARAM chars, LPARAM buffer) {
    auto* out = reinterpret_cast<wchar_t*>(buffer);
    if (out && chars > 0) {
        // One place is kept for the terminator: "photo.png" into 5 characters gives "phot" and a
        // zero, and the answer is still 10, which tells the child that the text was cut.
        size_t n = std::min(text.size(), size_t(chars) - 1);
        std::copy_n(text.c_str(), n, out);
        out[n] = L'\0';
    }
    return LRESULT(text.size() + 1);
}

std::wstring SelectedPath(FileDialogRun& run) {
    // A listed name is joined as it is, because ResolvePath is meant for typed text.
    if (const FolderEntry* entry = ListedNameInBox(run))
        return JoinPath(run.folder, entry->name);
    const std::wstring typed = Trimmed(ItemText(run.dialog, edt1));
    return typed.empty() ? std::wstring() : ResolvePath(run.folder, typed);
}

// The answer goes through result because 0 is a valid one; the return value says whether the
// message was a CDM_ message handled here.
bool AnswerCdm(FileDialogRun& run, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    switch (msg) {
    case CDM_GETSPEC:
        *result = CopyOut(NameInBox(run), wParam, lParam);
        return true;
    case CDM_GETFILEPATH:
        *result = CopyOut(SelectedPath(run), wParam, lParam);
        return true;
    case CDM_GETFOLDERPATH:
        *result = CopyOut(run.folder, wParam, lParam);
        return true;
    case CDM_SETCONTROLTEXT:
        *result = SetDlgItemTextW(run.dialog, int(wParam), reinterpret_cast<LPCWSTR>(lParam));
        return true;
    case CDM_HIDECONTROL:
        *result = ShowWindow(GetDlgItem(run.dialog, int(wParam)), SW_HIDE);
        return true;
    case CDM_SETDEFEXT:
        // The extension is given without a dot, since WithDefaultExtension adds it. NULL clears
        // it, and names without an extension then stay as typed.
        run.defExt = lParam ? reinterpret_cast<LPCWSTR>(lParam) : L"";
        *result = TRUE;
        return true;
    }
    return false;
}

void FillTypes(FileDialogRun& run) {
    HWND combo = GetDlgItem(run.dialog, cmb1);
    for (const FileType& type : run.types)
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(type.text.c_str()));
    // Setting the selection from code sends no CBN_SELCHANGE, so OnTypeChange does not run here.
    SendMessageW(combo, CB_SETCURSEL, WPARAM(run.typeIndex), 0);
    EnableWindow(combo, !run.types.empty());
}

// Without the read-only box the dialog ends above where it would be.
void ApplyReadOnlyFlag(FileDialogRun& run) {
    HWND box = GetDlgItem(run.dialog, chx1);
    SendMessageW(box, BM_SETCHECK, (run.ofn->Flags & OFN_READONLY) ? BST_CHECKED : BST_UNCHECKED, 0);
    if (!(run.ofn->Flags & OFN_HIDEREADONLY) && !run.save)
        return; // a save dialog never offers to open read-only
    ShowWindow(box, SW_HIDE);
    // The template's height is in dialog units, and MapDialogRect turns it into pixels for the
    // dialog's font: with a base height of 16, 166 becomes 166 * 16 / 8 = 332.
    RECT units{0, 0, 0, kHeightWithoutReadOnly};
    MapDialogRect(run.dialog, &units);
    RECT client;
    GetClientRect(run.dialog, &client);
    // The width stays the same. The frame is added back because SetWindowPos takes the size of the
    // whole window, not of its client area.
    RECT frame{0, 0, client.right, units.bottom};
    AdjustWindowRectEx(&frame, DWORD(GetWindowLongW(run.dialog, GWL_STYLE)), FALSE,
                       DWORD(GetWindowLongW(run.dialog, GWL_EXSTYLE)));
    SetWindowPos(run.dialog, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The folder and name the dialog opens with: lpstrFile's folder, else lpstrInitialDir, else the
// current folder; an unreadable one gives way to the next.
void StartBrowsing(FileDialogRun& run) {
    wchar_t current[4096] = {}; // any path the file system allows
    GetCurrentDirectoryW(4096, current);
    std::wstring file = run.ofn->lpstrFile ? run.ofn->lpstrFile : L"";
    std::vector<std::wstring> candidates;
    std::wstring name = file;
    if (size_t slash = file.find_last_of(L"/\\"); slash != std::wstring::npos) {
        // The slash is kept, so "/b.txt" starts in "/" and not in an empty folder.
        candidates.push_back(ResolvePath(current, file.substr(0, slash + 1)));
        name = file.substr(slash + 1);
    }
    if (run.ofn->lpstrInitialDir && *run.ofn->lpstrInitialDir)
        candidates.push_back(ResolvePath(current, run.ofn->lpstrInitialDir));
    // If the current directory could not be read the buffer is still empty, and the root takes its
    // place.
    candidates.push_back(*current ? std::wstring(current) : L"/");
    candidates.push_back(L"/");
    for (const std::wstring& folder : candidates) {
        std::vector<FolderEntry> entries;
        // Candidates that fail are passed over without a warning, unlike in Navigate.
        if (IsFolder(folder) && ListFolder(folder, CurrentType(run), &entries) == ListResult::Listed) {
            ShowFolder(run, folder, std::move(entries)); // listed once, however large
            break;
        }
    }
    // A pattern passed in lpstrFile is not shown as a name.
    SetDlgItemTextW(run.dialog, edt1, HasWildcard(name) ? L"" : name.c_str());
}

INT_PTR OnInitDialog(HWND dialog, FileDialogRun& run) {
    run.dialog = dialog;
    // Stored before the child is created, so that RunOf finds the run if the child sends CDM_
    // messages while it starts up.
    SetWindowLongPtrW(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(&run));
    SetWindowTextW(dialog, Title(run).c_str());
    if (run.save) {
        SetDlgItemTextW(dialog, IDOK, L"&Save");
        SetDlgItemTextW(dialog, stc4, L"Save &in:");
    }
    run.icons = CreateEntryIcons();
    SendDlgItemMessageW(dialog, lst1, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(run.icons));
    FillTypes(run);
    // Comes before the child is created, since the child goes below the standard controls and the
    // dialog grows from the height set here.
    ApplyReadOnlyFlag(run);
    if (!CreateChildDialog(run)) {
        // -1 differs from both IDOK and IDCANCEL, so a failure can be told from a cancel.
        EndDialog(dialog, -1);
        return FALSE;
    }
    // Records where the controls and the child are, so it must follow the steps that set the
    // dialog's first size.
    PrepareSizing(run);
    StartBrowsing(run);
    SetFocus(GetDlgItem(dialog, edt1));
    run.initDone = true;
    NotifyChild(run, CDN_INITDONE);
    NotifyChild(run, CDN_FOLDERCHANGE);
    // FALSE keeps the focus set above; TRUE would let the dialog manager choose the control.
    return FALSE;
}

} // namespace

INT_PTR CALLBACK FileDialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_INITDIALOG)
        return OnInitDialog(dialog, *reinterpret_cast<FileDialogRun*>(lParam));
    FileDialogRun* run = RunOf(dialog);
    if (!run)
        return FALSE;
    LRESULT result = 0;
    if (AnswerCdm(*run, msg, wParam, lParam, &result)) {
        // A dialog procedure's return value says just that the message was handled; the answer
        // itself reaches the sender through DWLP_MSGRESULT.
        SetWindowLongPtrW(dialog, DWLP_MSGRESULT, result);
        return TRUE;
    }
    switch (msg) {
    case WM_COMMAND:
        return OnCommand(*run, LOWORD(wParam), HIWORD(wParam));
    case WM_NOTIFY:
        if (reinterpret_cast<const NMHDR*>(lParam)->idFrom == lst1)
            return OnListNotify(*run, *reinterpret_cast<const NMHDR*>(lParam));
        return FALSE;
    case WM_SIZE:
        // Sizes that arrive before PrepareSizing has run are ignored inside LayOutForSize.
        LayOutForSize(*run);
        return FALSE;
    case WM_DRAWITEM:
        if (wParam != cmb2)
            return FALSE;
        DrawLookInItem(*run, *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    case WM_GETMINMAXINFO:
        LimitTracking(*run, reinterpret_cast<MINMAXINFO*>(lParam));
        return FALSE;
    case WM_DESTROY:
        // The window still exists at this point, so its last size can be measured for the next
        // dialog.
        RememberSize(*run);
        if (run->icons)
            ImageList_Destroy(run->icons);
        run->icons = nullptr;
        return FALSE;
    }
    return FALSE;
}

} // namespace comdlg::file
