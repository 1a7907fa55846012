// Texts by key. The host text file is parsed once and kept; every load checks the file's identity
// (device, inode, size, modification and change times) and parses it again when any of them moved,
// so an edited or replaced file is picked up without a restart.
#include "hostlib/common/lcc.h"
#include "hostlib/common/texttable.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>
#include <unistd.h>

namespace {

// The host text file is a few kilobytes; anything far larger is not one and is not read.
constexpr off_t kMaxTextFileBytes = 4 * 1024 * 1024;

struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = -1;
    timespec modified{};
    timespec changed{};

    bool operator==(const FileIdentity& o) const {
        return device == o.device && inode == o.inode && size == o.size &&
               modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec &&
               changed.tv_sec == o.changed.tv_sec && changed.tv_nsec == o.changed.tv_nsec;
    }
};

struct TextCache {
    std::mutex lock;
    std::string path;
    FileIdentity identity;
    bool valid = false;
    lcc::TextTable table;
};

TextCache& cache() {
    static TextCache instance;
    return instance;
}

bool identify(const std::string& path, FileIdentity* identity) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    *identity = {st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
    return true;
}

lcc::TextTable readTable(const std::string& path, const FileIdentity& identity) {
    if (identity.size > kMaxTextFileBytes)
        return {};
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return lcc::TextTable::Parse(bytes.str());
}

// Brings the cache up to date with the file now at path; a missing file gives an empty table.
void refresh(TextCache& c, const std::string& path) {
    FileIdentity now;
    bool exists = identify(path, &now);
    if (c.valid && c.path == path && (exists ? c.identity == now : c.identity.size < 0))
        return;
    c.path = path;
    c.identity = exists ? now : FileIdentity{};
    c.table = exists ? readTable(path, now) : lcc::TextTable{};
    c.valid = true;
}

} // namespace

namespace lcc {

std::string ExecutableFolder() {
    char target[4096];
    ssize_t length = readlink("/proc/self/exe", target, sizeof target);
    if (length <= 0 || size_t(length) >= sizeof target)
        return {};
    std::string path(target, size_t(length));
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string TextsFilePath() {
    const char* overridePath = std::getenv("DOD_TEXTS_FILE");
    if (overridePath && *overridePath)
        return overridePath;
    std::string folder = ExecutableFolder();
    return folder.empty() ? std::string() : folder + "/data/texts.ini";
}

} // namespace lcc

int LCC_LoadStringFromFile(LPWSTR buffer, LPCWSTR section, LPCWSTR key, int bufferChars) {
    if (!buffer)
        return 0;
    size_t capacity = bufferChars > 0 ? size_t(bufferChars) : size_t(LCC_TEXT_CHARS);
    buffer[0] = L'\0';
    if (!section || !key)
        return 0;
    TextCache& c = cache();
    std::lock_guard<std::mutex> guard(c.lock);
    refresh(c, lcc::TextsFilePath());
    const std::wstring* text = c.table.Find(section, key);
    if (!text)
        return 0;
    size_t length = std::min(text->size(), capacity - 1);
    text->copy(buffer, length);
    buffer[length] = L'\0';
    return int(length);
}
