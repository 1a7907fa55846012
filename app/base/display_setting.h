// The scale of every window on a large screen, as the user sets it in the host's settings file:
// section "Display", key "Scale", 1 to 3. It overrides what the desktop asks for (GDK_SCALE, the X
// server's Xft.dpi); missing, 0 or out of range leaves the choice to the desktop.
#pragma once

namespace host {

// The setting, 0 when the desktop chooses.
int DisplayScaleSetting();

} // namespace host
