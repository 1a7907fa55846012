// The state of one running open-file dialog, shared by its files.
#pragma once

#include "platform/comdlg/file/filedlg.h"
#include "platform/comdlg/file/folder_list.h"

#include <string>
#include <vector>

namespace comdlg::file {

// What sizing the dialog keeps: where the controls and the child were at the first size.
struct DialogSizing {
    bool ready = false;
    RECT initialClient{0, 0, 0, 0};
    std::vector<std::pair<HWND, RECT>> placed; // in the order of the anchors
    RECT childAt{0, 0, 0, 0};
    HWND grip = nullptr;
    SIZE minimum{0, 0}; // the window's size at the start: the dialog never gets smaller
};

struct FileDialogRun {
    OPENFILENAMEW* ofn = nullptr;
    bool save = false;                                   // the dialog names a file to write
    const user::DialogTemplate* childTemplate = nullptr; // NULL: no template
    std::vector<FileType> types;
    int typeIndex = 0;     // into types
    FileType typedPattern; // a wildcard typed into the name box, while it filters the list
    bool usingTypedPattern = false;
    std::wstring folder;
    std::vector<FolderEntry> entries;
    std::wstring defExt;
    std::wstring chosen; // the accepted path
    HWND dialog = nullptr;
    HWND child = nullptr;
    HIMAGELIST icons = nullptr;
    bool initDone = false;
    DialogSizing sizing;
};

// The standard controls' template: Look in, Up, the list, File name, Files of type, Open, Cancel
// and the read-only check box; its height without that box is kHeightWithoutReadOnly.
const user::DialogTemplate& StandardTemplate();
constexpr short kHeightWithoutReadOnly = 166;

// The dialog procedure of the standard dialog; lParam of WM_INITDIALOG is the FileDialogRun.
INT_PTR CALLBACK FileDialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);

// The small folder and file icons, in that order.
HIMAGELIST CreateEntryIcons();

// The caption: lpstrTitle, else "Open" or "Save As".
std::wstring Title(const FileDialogRun& run);
void Warn(FileDialogRun& run, const std::wstring& text);
// A Yes / No question; the answer is IDYES or IDNO.
int Ask(FileDialogRun& run, const std::wstring& text);
// The file a name given to the dialog stands for (the default extension added where it applies),
// after the warnings and questions of the dialog's mode; empty when the dialog stays open.
std::wstring FileFor(FileDialogRun& run, const std::wstring& path);

// Sizing (filedlg_size.cpp). A dialog with a hook or a child template is sizable only with
// OFN_ENABLESIZING, as on the platform; a sizable one has a thick frame and a size grip.
bool IsSizable(const OPENFILENAMEW& ofn);
// Records the first layout and adds the grip; then takes the size a dialog was last left at.
void PrepareSizing(FileDialogRun& run);
void LayOutForSize(FileDialogRun& run);
void LimitTracking(const FileDialogRun& run, MINMAXINFO* limits);
void RememberSize(const FileDialogRun& run);

// The "Look in" box (filedlg_lookin.cpp): the current folder and the folders above it, drawn by the
// dialog so that the list indents each by its depth and the closed box shows the folder at its edge.
void FillLookIn(FileDialogRun& run);
void DrawLookInItem(const FileDialogRun& run, const DRAWITEMSTRUCT& item);

// Sends a CDN_ notification to the child dialog; 0 when there is none.
LRESULT NotifyChild(FileDialogRun& run, UINT code, LPWSTR file = nullptr);
// Creates the child from its template below the standard controls and grows the dialog to hold it.
bool CreateChildDialog(FileDialogRun& run);

} // namespace comdlg::file
