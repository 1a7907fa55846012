// The host's Samples menu: the sample dialog of every kind of control, and the thumbnail view.
#pragma once

#include "platform/kernel/wintypes.h"

namespace host {

constexpr UINT ID_SAMPLE_DIALOG = 40100;
constexpr UINT ID_THUMB_DIALOG = 40101;

// Adds the Samples pop-up to the main window's menu bar (making the bar when there is none) and
// hands the window to the framework, which answers the item's command.
bool InstallSamplesMenu(HWND mainWindow);
// Gives the main window back to its own procedure.
void RemoveSamplesMenu(HWND mainWindow);

} // namespace host
