// Opening a file never blocks: a FIFO, socket or device at the path is refused at once, since opening or
// reading one can wait forever for a writer. Every open of a user's file goes through here.
#pragma once

#include <optional>
#include <string>
#include <sys/types.h>

namespace kernel {

// Opens with open(2) flags (close-on-exec is added) and returns the descriptor, in blocking mode. A
// folder fails with ERROR_ACCESS_DENIED, anything else that is not a regular file with
// ERROR_BAD_FILE_TYPE (errno EINVAL); other failures set the last error from errno. Returns -1 then.
int OpenRegularFile(const std::string& nativePath, int flags, mode_t mode = 0666);

// The first limit bytes of a regular file; nullopt (last error set) when it cannot be opened.
std::optional<std::string> ReadRegularFile(const std::string& nativePath, size_t limit);

} // namespace kernel
