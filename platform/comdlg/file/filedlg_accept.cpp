// What a name given to the dialog stands for: the file an open dialog may open, or the file a save
// dialog may write, with the questions and warnings each asks first.
#include "platform/comdlg/file/filedlg_run.h"

#include "platform/kernel/files/fileapi.h"

namespace comdlg::file {
namespace {

std::wstring NameOf(const std::wstring& path) {
    return path.substr(path.find_last_of(L'/') + 1);
}

bool HasExtension(const std::wstring& path) {
    size_t slash = path.find_last_of(L'/');
    size_t dot = path.find_last_of(L'.');
    return dot != std::wstring::npos && (slash == std::wstring::npos || dot > slash + 1);
}

// The extension a name without one gains: with lpstrDefExt set, the current type's own when its
// first pattern names one ("*.png"), else lpstrDefExt; none without lpstrDefExt.
std::wstring ExtensionToAdd(const FileDialogRun& run) {
    if (run.defExt.empty())
        return L"";
    if (!run.usingTypedPattern && !run.types.empty()) {
        const std::wstring& first = run.types[size_t(run.typeIndex)].patterns.front();
        if (first.starts_with(L"*.") && first.find_first_of(L"*?", 2) == std::wstring::npos)
            return first.substr(2);
    }
    return run.defExt;
}

std::wstring WithDefaultExtension(const FileDialogRun& run, const std::wstring& path) {
    const std::wstring ext = run.save ? ExtensionToAdd(run) : run.defExt;
    return ext.empty() || HasExtension(path) ? path : path + L"." + ext;
}

std::wstring FileToOpen(FileDialogRun& run, const std::wstring& path) {
    if (IsFile(path))
        return path;
    const std::wstring completed = WithDefaultExtension(run, path);
    if (completed != path && IsFile(completed))
        return completed;
    const DWORD flags = run.ofn->Flags;
    if (flags & OFN_FILEMUSTEXIST) {
        Warn(run, NameOf(path) + L"\nFile not found.\nPlease verify the correct file name was given.");
        return L"";
    }
    if ((flags & OFN_PATHMUSTEXIST) && !IsFolder(ParentFolder(path))) {
        Warn(run, path + L"\nThe path does not exist.");
        return L"";
    }
    return completed;
}

// A file is written only into a folder that exists, never over a folder or a read-only file, and
// over another file only after the user says so when the caller asked for the question.
std::wstring FileToSave(FileDialogRun& run, const std::wstring& path) {
    const std::wstring file = IsFile(path) ? path : WithDefaultExtension(run, path);
    if (!IsFolder(ParentFolder(file))) {
        Warn(run, file + L"\nThe path does not exist.\nPlease verify the correct path was given.");
        return L"";
    }
    if (IsFolder(file)) {
        Warn(run, NameOf(file) + L"\nA folder of this name already exists.");
        return L"";
    }
    const DWORD attributes = GetFileAttributesW(file.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return file;
    if (attributes & FILE_ATTRIBUTE_READONLY) {
        Warn(run, NameOf(file) + L"\nThis file is set to read-only.\nTry again with a different file name.");
        return L"";
    }
    if ((run.ofn->Flags & OFN_OVERWRITEPROMPT) &&
        Ask(run, NameOf(file) + L" already exists.\nDo you want to replace it?") != IDYES)
        return L"";
    return file;
}

} // namespace

std::wstring Title(const FileDialogRun& run) {
    if (run.ofn->lpstrTitle && *run.ofn->lpstrTitle)
        return run.ofn->lpstrTitle;
    return run.save ? L"Save As" : L"Open";
}

void Warn(FileDialogRun& run, const std::wstring& text) {
    MessageBoxW(run.dialog, text.c_str(), Title(run).c_str(), MB_OK | MB_ICONEXCLAMATION);
}

int Ask(FileDialogRun& run, const std::wstring& text) {
    return MessageBoxW(run.dialog, text.c_str(), Title(run).c_str(), MB_YESNO | MB_ICONEXCLAMATION);
}

std::wstring FileFor(FileDialogRun& run, const std::wstring& path) {
    return run.save ? FileToSave(run, path) : FileToOpen(run, path);
}

} // namespace comdlg::file
