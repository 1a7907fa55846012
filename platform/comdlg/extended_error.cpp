// The last common dialog's result code, kept per thread as the dialogs run on their caller's thread.
#include "platform/comdlg/commdlg.h"

namespace {
thread_local DWORD g_lastError = 0;
} // namespace

DWORD CommDlgExtendedError() {
    return g_lastError;
}

namespace comdlg {
void SetExtendedError(DWORD code) {
    g_lastError = code;
}
} // namespace comdlg
