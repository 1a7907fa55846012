// What is wrong with the user's stamp library, found once at start so the host can say it: the
// stamp menu alone would only show that there are no stamps.
#pragma once

#include "platform/kernel/wintypes.h"

#include <string>

namespace host {

enum class StampLibraryProblem {
    None,
    NoDataFolder,   // the per-user data folder cannot be had
    NotCreated,     // no stamp file, and none could be made (a read-only data folder)
    IsFolder,       // a folder stands where the stamp file belongs
    NoAccess,       // the file cannot be opened (no permission to read it)
    Empty,          // a zero-length file: a valid library without stamps
    Damaged,        // not a stamp file, or cut short: nothing could be read from it
    PartlyRead,     // cut short or damaged after some stamps: those are offered
    ReadOnlyFolder, // the stamps are read, but no change to them can be saved
};

// What the host found about the file and its folder.
struct StampFileProbe {
    bool haveFolder = false; // the data folder exists
    bool exists = false;     // something is at the stamp file's path
    bool isFolder = false;
    int openError = 0; // errno of opening it for reading, 0 when it opened
    long long size = 0;
    bool folderWritable = false; // a new file can be made beside it
    bool loaded = false;         // the stamp menu read it to the end
    unsigned stampsRead = 0;     // menu items the read produced before it stopped
};

StampLibraryProblem ClassifyStampLibrary(const StampFileProbe& probe);
// Probes the stamp file at its place, reading it as the stamp menu does.
StampFileProbe ProbeStampLibrary();
// The key of the host text that explains the problem (empty for None).
const wchar_t* StampProblemTextKey(StampLibraryProblem problem);
// Tells the user about the problem in the host's message box (nothing for None); whether it told.
bool ReportStampLibraryProblem(HWND owner, StampLibraryProblem problem, const std::wstring& path);

} // namespace host
