// Builds the user's first stamp file from the stamp set installed beside the executable: folder
// "stampfile" with "StampInfo.ini", which lists under [STAMPNAME] a Count and, for each position, the
// section that names the stamp's image ("PNG"), mask ("PNGMASK") and display name ("Name").
#pragma once

#include "platform/afx/core/cstring.h"
#include "stamps/stampwriter.h"

#include <functional>

// TRUE when the stamp file was created with every listed stamp. FALSE, with nothing written, when a
// stamp file already exists, when a listed image is missing, or when the file cannot be written.
// FALSE as well when a stamp's record could not be written: the file then holds the others, so the
// user keeps what could be saved.
// The display name goes into each stamp's m_strName, as the stamp editors keep it, and m_strFile
// receives the installed image's path, so that an installed stamp can be modified like any other.
extern "C" BOOL CreateStampFile();

namespace stamps {
// Adds one built stamp to the file being written; a framework exception abandons that record.
using AddStampRecord = std::function<void(CStampFileWriter&, const CString& strName, CUAO& stamp)>;

// The same from the installed set in strInstalledFolder (ending with a separator); addRecord, when
// given, stands in for the writer's own AddRecord.
BOOL CreateStampFileFrom(const CString& strInstalledFolder, const AddStampRecord& addRecord = nullptr);
} // namespace stamps
