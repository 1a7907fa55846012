// The temporary folder, atomic replacement of the user's files, and a folder remover that never
// follows symbolic links.
#pragma once

#include "platform/kernel/wintypes.h"

#include <string>
#include <string_view>

// The user's private temporary folder, ending with '/': "$XDG_CACHE_HOME/DODezOzi/temp/" (or under
// ~/.cache). It is created with mode 0700 and verified on every call: a folder that is a symbolic link,
// is owned by another user or is open to others is refused (0, ERROR_ACCESS_DENIED); nothing is then
// written anywhere another user could have prepared.
DWORD GetTempPathW(DWORD size, LPWSTR buffer);
// With unique 0: creates an empty file path/PREuuuu.tmp with a fresh number and returns the number;
// otherwise only forms the name. The result buffer holds MAX_PATH characters.
UINT GetTempFileNameW(LPCWSTR path, LPCWSTR prefix, UINT unique, LPWSTR tempFileName);
#define GetTempPath GetTempPathW
#define GetTempFileName GetTempFileNameW

namespace kernel {

// Tests point the temporary folder at a folder of their own (empty text restores the default).
void SetTempFolderForTesting(const std::string& folder);

// Writes a file so that readers see either the old or the whole new contents: a temporary file in the
// same folder receives the data, is flushed and renamed over the target. On failure the previous file
// is untouched, the temporary file removed, and the last error set. A target that is a symbolic link
// (even a dangling one) is written through: its final target is replaced, in that target's folder,
// and the link stays.
class AtomicFileWriter {
public:
    AtomicFileWriter() = default;
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;
    ~AtomicFileWriter();

    bool Open(const std::wstring& path);
    bool Write(const void* data, size_t size);
    // Flushes and renames; after a failed Write, Commit fails too and the old file stays.
    bool Commit();
    void Abort();

private:
    std::string m_target;
    std::string m_temporary;
    int m_fd = -1;
    bool m_failed = false;
};

bool ReplaceFileAtomically(const std::wstring& path, std::string_view bytes);

// Removes a folder and everything in it. A symbolic link met anywhere (the folder itself included) is
// removed as a link; its target is never entered. Returns false when something remained.
bool RemoveFolderTree(const std::wstring& path);

} // namespace kernel
