// The shared image corpus: public test images kept beside the checkout in ../shared/corpus (ctest
// names it in DOD_CORPUS_DIR). Tests that sweep it fail, never skip, when it is missing.
#pragma once

#include <cstdlib>
#include <string>

namespace lcctest {

inline std::string CorpusFolder() {
    const char* dir = std::getenv("DOD_CORPUS_DIR");
    return dir && dir[0] ? dir : "../shared/corpus";
}

inline std::string CorpusMissing(const std::string& where) {
    return "the image corpus is missing at " + where +
           ": it comes from ../shared/corpus beside the checkout (DOD_CORPUS_DIR names another folder)";
}

} // namespace lcctest
