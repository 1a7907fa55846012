// The shipped host text file in the source tree.
#pragma once

#include <cstdlib>
#include <string>

namespace lcctest {

inline std::string SourceTextsFile() {
    const char* root = std::getenv("DOD_SOURCE_DIR");
    return std::string(root && *root ? root : DOD_SOURCE_ROOT) + "/app/data/texts.ini";
}

} // namespace lcctest
