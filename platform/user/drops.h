// Files dropped on a window from the desktop's file manager. A window that accepts them
// (DragAcceptFiles, the WS_EX_ACCEPTFILES style) receives WM_DROPFILES with an HDROP that names
// them; the receiver reads it with DragQueryFileW and frees it with DragFinish.
#pragma once

#include "platform/kernel/wintypes.h"

#include <string>
#include <vector>

DECLARE_HANDLE(HDROP);

void DragAcceptFiles(HWND hwnd, BOOL accept);
// With index 0xFFFFFFFF the number of files; otherwise the length of that file's name, copied into
// `file` (cut to size - 1 characters and terminated) when it is given.
UINT DragQueryFileW(HDROP drop, UINT index, LPWSTR file, UINT size);
// Where the files were dropped, in the client coordinates of the window that received them; TRUE
// when that is inside its client area.
BOOL DragQueryPoint(HDROP drop, LPPOINT point);
void DragFinish(HDROP drop);
#define DragQueryFile DragQueryFileW

namespace user {

// The presenter's drop at a screen point on one of its top-level windows: the files go to the
// window under the point that accepts them, or the nearest of its parents that does. False when
// none in that top-level window accepts files.
bool InputDropFiles(HWND topLevel, POINT screen, const std::vector<std::wstring>& files);
// The files an HDROP names, for a receiver that wants them all.
std::vector<std::wstring> DroppedFiles(HDROP drop);

} // namespace user
