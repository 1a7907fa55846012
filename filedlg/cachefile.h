// Writing a file of the thumbnail cache.
#pragma once

#include <functional>
#include <string>

// The file is made new under a temporary name beside the target (created exclusively, so never
// through a link or into a FIFO planted there), filled by `fill`, then renamed over the target, which
// replaces whatever is at the target's name, a link included, without following it. False when any
// step fails; nothing is left under the temporary name then.
bool WriteCacheFile(const std::wstring& target,
                    const std::function<bool(const std::wstring& temporary)>& fill);
