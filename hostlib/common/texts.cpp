// Texts by key. The host text file is a profile file, parsed once by the kernel's profile reader and
// kept; every load checks the file's identity (device, inode, size, modification and change times)
// and parses it again when any of them moved, so an edited or replaced file is picked up without a
// restart. Values are read as GetPrivateProfileStringW reads them: trimmed, one pair of enclosing
// quotes removed.
#include "hostlib/common/lcc.h"

#include "platform/kernel/files/regularfile.h"
#include "platform/kernel/modules/modules.h"
#include "platform/kernel/profile/profile.h"
#include "platform/kernel/text/textcodec.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <optional>

namespace {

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
    kernel::ProfileDocument document;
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

// Reads at most what the profile reader parses, so an absurd file costs no more than that.
kernel::ProfileDocument readDocument(const std::string& path, off_t size) {
    std::optional<std::string> bytes =
        kernel::ReadRegularFile(path, std::min(size_t(size), kernel::kMaxProfileFileBytes));
    return kernel::ProfileDocument::Parse(bytes ? *bytes : std::string());
}

std::wstring_view withoutEnclosingQuotes(std::wstring_view value) {
    bool quoted = value.size() >= 2 && (value.front() == L'"' || value.front() == L'\'') &&
                  value.back() == value.front();
    return quoted ? value.substr(1, value.size() - 2) : value;
}

// Brings the cache up to date with the file now at path; a missing file gives an empty document.
void refresh(TextCache& c, const std::string& path) {
    FileIdentity now;
    bool exists = identify(path, &now);
    if (c.valid && c.path == path && (exists ? c.identity == now : c.identity.size < 0))
        return;
    c.path = path;
    c.identity = exists ? now : FileIdentity{};
    c.document = exists ? readDocument(path, now.size) : kernel::ProfileDocument{};
    c.valid = true;
}

} // namespace

namespace lcc {

std::string TextsFilePath() {
    const char* overridePath = std::getenv("DOD_TEXTS_FILE");
    if (overridePath && *overridePath)
        return overridePath;
    std::string folder = kernel::ToUtf8(kernel::ExecutableFolder());
    return folder.empty() ? std::string() : folder + "data/texts.ini";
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
    std::optional<std::wstring> value = c.document.Value(section, key);
    if (!value)
        return 0;
    std::wstring_view text = withoutEnclosingQuotes(*value);
    size_t length = std::min(text.size(), capacity - 1);
    text.copy(buffer, length);
    buffer[length] = L'\0';
    return int(length);
}
