/*
 * Finds out why the stamp library cannot be used in full and puts it into words for the user.
 * ProbeStampLibrary gathers the facts from the disk and from a trial read, ClassifyStampLibrary
 * reduces them to one problem without touching the disk, and ReportStampLibraryProblem shows the
 * text whose key StampProblemTextKey gives.
 */
#include "app/menus/stamp_library_check.h"

#include "app/base/host_texts.h"
#include "platform/kernel/errors/syserror.h"
#include "platform/windows.h"
#include "stamps/menuselectstamp.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace host {
namespace {

// "/data/stamps.dat" gives "/data"; a name without a slash lies in the current folder, ".".
std::string FolderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

// Whether a file can be made in the folder, found by making one: permission bits alone do not say
// it (a read-only mount, an administrator's rights).
bool CanCreateIn(const std::string& folder) {
    // mkostemp writes the name it chose over the six X's, so the string must be writable, and
    // afterwards it names the file to unlink.
    std::string pattern = folder + "/.stamp-check-XXXXXX";
    int fd = mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    close(fd);
    unlink(pattern.c_str());
    return true;
}

// Stops at the first fact that makes the rest pointless; the fields not reached keep their
// defaults.
void ProbeFile(const std::string& path, StampFileProbe* probe) {
    struct stat st;
    probe->exists = stat(path.c_str(), &st) == 0;
    if (!probe->exists)
        return;
    probe->isFolder = S_ISDIR(st.st_mode);
    probe->size = static_cast<long long>(st.st_size);
    if (probe->isFolder)
        return;
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // errno is taken at once, before another call can change it.
    probe->openError = fd < 0 ? errno : 0;
    if (fd >= 0)
        close(fd);
}

} // namespace

// The order decides which problem is named when several hold, as each test relies on those above
// it. A zero-length file is Empty whether or not it loaded, and a damaged file in a read-only
// folder is reported as Damaged.
StampLibraryProblem ClassifyStampLibrary(const StampFileProbe& p) {
    if (!p.haveFolder)
        return StampLibraryProblem::NoDataFolder;
    if (!p.exists)
        return StampLibraryProblem::NotCreated;
    if (p.isFolder)
        return StampLibraryProblem::IsFolder;
    if (p.openError != 0)
        return StampLibraryProblem::NoAccess;
    if (p.size == 0)
        return StampLibraryProblem::Empty;
    if (!p.loaded)
        return p.stampsRead > 0 ? StampLibraryProblem::PartlyRead : StampLibraryProblem::Damaged;
    return p.folderWritable ? StampLibraryProblem::None : StampLibraryProblem::ReadOnlyFolder;
}

StampFileProbe ProbeStampLibrary() {
    StampFileProbe probe;
    const CString path = stamps::StampFilePath();
    // The untouched probe has haveFolder false, which classifies as NoDataFolder.
    if (path.IsEmpty())
        return probe;
    const std::string native = kernel::NativePath(path);
    struct stat st;
    probe.haveFolder = stat(FolderOf(native).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    probe.folderWritable = probe.haveFolder && CanCreateIn(FolderOf(native));
    ProbeFile(native, &probe);
    if (probe.exists && !probe.isFolder && probe.openError == 0) {
        CMenuSelectStamp menu;
        menu.CreateMenu(CMenuSelectStamp::kDefaultIDBase);
        probe.loaded = menu.Load() != FALSE;
        // Counted even when Load fails: 3 items then mean PartlyRead, 0 mean Damaged.
        probe.stampsRead = menu.GetMenuItemCount();
    }
    return probe;
}

const wchar_t* StampProblemTextKey(StampLibraryProblem problem) {
    switch (problem) {
    case StampLibraryProblem::None:
        return L"";
    case StampLibraryProblem::NoDataFolder:
        return L"IDS_STAMPLIB_NOFOLDER";
    case StampLibraryProblem::NotCreated:
        return L"IDS_STAMPLIB_NOTCREATED";
    case StampLibraryProblem::IsFolder:
        return L"IDS_STAMPLIB_ISFOLDER";
    case StampLibraryProblem::NoAccess:
        return L"IDS_STAMPLIB_NOACCESS";
    case StampLibraryProblem::Empty:
        return L"IDS_STAMPLIB_EMPTY";
    case StampLibraryProblem::Damaged:
        return L"IDS_STAMPLIB_DAMAGED";
    case StampLibraryProblem::PartlyRead:
        return L"IDS_STAMPLIB_PARTLYREAD";
    case StampLibraryProblem::ReadOnlyFolder:
        return L"IDS_STAMPLIB_READONLY";
    }
    return L"";
}

bool ReportStampLibraryProblem(HWND owner, StampLibraryProblem problem, const std::wstring& path) {
    if (problem == StampLibraryProblem::None)
        return false;
    TellUser(owner, StampProblemTextKey(problem), MB_OK | MB_ICONWARNING, path.c_str());
    return true;
}

} // namespace host
