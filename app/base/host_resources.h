// The host's own resources: the cursors its dialogs and the module's thumbnail controls load from
// the module that supplies resources, which in the host is the executable.
#pragma once

#include "platform/kernel/wintypes.h"

namespace host {

// Cursor groups.
constexpr UINT IDC_HAND_DRAG = 247;   // an open hand: dragging a picture
constexpr UINT IDC_WHEEL_CROSS = 248; // a cross-hair: picking on the colour wheel
constexpr UINT IDC_ZOOM = 249;        // a magnifier: zooming

// Publishes the resources under the executable's handle; once per process.
void RegisterHostResources();

} // namespace host
