#include "platform/kernel/errors/syserror.h"
#include "platform/kernel/files/tempfiles.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kernel {
namespace {

// As many links as the system itself follows before it gives up with ELOOP.
constexpr int kMaxLinkHops = 40;

std::string FolderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The rename is durable only once the folder entry itself is flushed.
void SyncFolder(const std::string& folder) {
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

// Where a write to path lands: the path itself, or for a symbolic link (even a dangling one) the
// name its chain of links ends at, so that the link stays a link and its target gets the new file.
// A relative link is read from the link's own folder. Empty, with errno set, for a loop.
std::string FinalTarget(const std::string& path) {
    std::string current = path;
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat st;
        if (lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return current;
        char target[PATH_MAX];
        ssize_t length = readlink(current.c_str(), target, sizeof target);
        if (length <= 0 || static_cast<size_t>(length) >= sizeof target) {
            errno = length < 0 ? errno : ENAMETOOLONG;
            return "";
        }
        std::string next(target, static_cast<size_t>(length));
        current = next[0] == '/' ? next : FolderOf(current) + "/" + next;
    }
    errno = ELOOP;
    return "";
}

// The process's file creation mask, read without changing it where the system tells it; otherwise set
// and put back at once.
mode_t CreationMask() {
    if (FILE* status = fopen("/proc/self/status", "re")) {
        char line[128];
        unsigned mask = 0;
        bool found = false;
        while (!found && fgets(line, sizeof line, status))
            found = sscanf(line, "Umask: %o", &mask) == 1;
        fclose(status);
        if (found)
            return static_cast<mode_t>(mask);
    }
    const mode_t mask = umask(022);
    umask(mask);
    return mask;
}

} // namespace

AtomicFileWriter::~AtomicFileWriter() {
    Abort();
}

bool AtomicFileWriter::Open(const std::wstring& path) {
    Abort();
    m_failed = false;
    m_target = FinalTarget(NativePath(path.c_str()));
    if (m_target.empty()) {
        FailWith(ErrorFromErrno(errno));
        return false;
    }
    std::string name = m_target.substr(m_target.find_last_of('/') + 1);
    std::string pattern = FolderOf(m_target) + "/." + name + ".XXXXXX";
    m_fd = mkostemp(pattern.data(), O_CLOEXEC);
    if (m_fd < 0) {
        FailWith(errno == ENOENT ? ERROR_PATH_NOT_FOUND : ErrorFromErrno(errno));
        return false;
    }
    m_temporary = pattern;
    // The new file keeps the permissions of the one it replaces; a file made afresh gets those of any
    // file the user creates (the temporary name alone is created private).
    struct stat old;
    fchmod(m_fd, stat(m_target.c_str(), &old) == 0 ? old.st_mode & 07777 : 0666 & ~CreationMask());
    return true;
}

bool AtomicFileWriter::Write(const void* data, size_t size) {
    if (m_fd < 0 || m_failed)
        return FailWith(ERROR_INVALID_HANDLE);
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = write(m_fd, bytes, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            m_failed = true;
            return FailFromErrno();
        }
        bytes += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool AtomicFileWriter::Commit() {
    if (m_fd < 0 || m_failed) {
        Abort();
        return FailWith(ERROR_WRITE_FAULT);
    }
    bool flushed = fsync(m_fd) == 0;
    bool closed = close(m_fd) == 0;
    m_fd = -1;
    if (!flushed || !closed || rename(m_temporary.c_str(), m_target.c_str()) != 0) {
        FailFromErrno();
        unlink(m_temporary.c_str());
        m_temporary.clear();
        return false;
    }
    m_temporary.clear();
    SyncFolder(FolderOf(m_target));
    return true;
}

void AtomicFileWriter::Abort() {
    if (m_fd >= 0)
        close(m_fd);
    m_fd = -1;
    if (!m_temporary.empty())
        unlink(m_temporary.c_str());
    m_temporary.clear();
}

bool ReplaceFileAtomically(const std::wstring& path, std::string_view bytes) {
    AtomicFileWriter writer;
    return writer.Open(path) && writer.Write(bytes.data(), bytes.size()) && writer.Commit();
}

} // namespace kernel
