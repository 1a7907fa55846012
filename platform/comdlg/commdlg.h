// The common dialogs' shared error state; each dialog's header declares its own structures and calls.
#pragma once

#include "platform/kernel/wintypes.h"

// Extended error codes of the common dialogs.
#define CDERR_DIALOGFAILURE 0xFFFF
#define CDERR_STRUCTSIZE 0x0001
#define CDERR_INITIALIZATION 0x0002
#define CDERR_NOTEMPLATE 0x0003
#define CDERR_FINDRESFAILURE 0x0006
#define CDERR_LOADRESFAILURE 0x0007
#define CDERR_MEMALLOCFAILURE 0x0009
#define FNERR_BUFFERTOOSMALL 0x3003
#define CFERR_NOFONTS 0x2001

// The code the last common dialog call ended with: 0 after OK or a plain Cancel.
DWORD CommDlgExtendedError();

namespace comdlg {
// Each dialog records how it ended here before it returns.
void SetExtendedError(DWORD code);
} // namespace comdlg
