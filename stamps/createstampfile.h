// Builds the user's first stamp file from the stamp set installed beside the executable: folder
// "stampfile" with "StampInfo.ini", which lists under [STAMPNAME] a Count and, for each position, the
// section that names the stamp's image ("PNG"), mask ("PNGMASK") and display name ("Name").
#pragma once

#include "platform/afx/core/cstring.h"

// TRUE when the stamp file was created with every listed stamp. FALSE, with nothing written, when a
// stamp file already exists, when a listed image is missing, or when the file cannot be written.
// The display name goes into each stamp's m_strName, as the stamp editors keep it, and m_strFile
// receives the installed image's path, so that an installed stamp can be modified like any other.
extern "C" BOOL CreateStampFile();

namespace stamps {
// The same from the installed set in strInstalledFolder (ending with a separator).
BOOL CreateStampFileFrom(const CString& strInstalledFolder);
} // namespace stamps
