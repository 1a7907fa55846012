// Removal of a folder tree through descriptors: every entry is opened relative to its folder with
// O_NOFOLLOW, so a symbolic link (or a link swapped in while the removal runs) is unlinked as a link
// and its target is never entered.
#include "platform/kernel/errors/syserror.h"
#include "platform/kernel/files/tempfiles.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kernel {
namespace {

bool RemoveEntry(int parent, const char* name);

// Empties the folder open as fd; consumes fd.
bool EmptyFolder(int fd) {
    DIR* dir = fdopendir(fd);
    if (dir == nullptr) {
        close(fd);
        return false;
    }
    bool complete = true;
    while (dirent* entry = readdir(dir)) {
        std::string_view name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        complete &= RemoveEntry(dirfd(dir), entry->d_name);
    }
    closedir(dir);
    return complete;
}

bool RemoveEntry(int parent, const char* name) {
    if (unlinkat(parent, name, 0) == 0)
        return true;
    if (errno != EISDIR && errno != EPERM)
        return errno == ENOENT;
    int fd = openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool emptied = EmptyFolder(fd);
    return unlinkat(parent, name, AT_REMOVEDIR) == 0 && emptied;
}

} // namespace

bool RemoveFolderTree(const std::wstring& path) {
    std::string native = NativePath(path.c_str());
    while (native.size() > 1 && native.back() == '/')
        native.pop_back();
    if (native.empty())
        return FailWith(ERROR_PATH_NOT_FOUND);
    struct stat info;
    if (lstat(native.c_str(), &info) != 0)
        return FailFromErrno();
    if (!S_ISDIR(info.st_mode))
        return unlink(native.c_str()) == 0 || FailFromErrno();
    int fd = open(native.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return FailFromErrno();
    bool emptied = EmptyFolder(fd);
    if (rmdir(native.c_str()) != 0)
        return FailFromErrno();
    return emptied;
}

} // namespace kernel
