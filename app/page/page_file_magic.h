// The page file's magic number: the first bytes every page file starts with, which the desktop's
// type detection (the shared-mime-info package) and the host's own drops and command line look for.
//
// They are the signature string as the archive writes it: FF FE FF, the length 19 in UTF-16 code
// units, then "DODezOzi Host Page\n" in UTF-16LE. Files written before this name was given start
// with them already.
#pragma once

#include <string>
#include <string_view>

namespace host {

// The magic number's bytes (42 of them).
std::string_view PageFileMagic();
// Whether the file at path (UTF-8) starts with the magic; false when it cannot be read.
bool StartsWithPageFileMagic(const std::string& path);

} // namespace host
