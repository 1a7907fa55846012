// The host's Stamps menu: one item per stamp of the user's stamp file, made from the installed set
// on the first start. Choosing an item loads that stamp for the next click on the page.
#pragma once

#include "platform/kernel/wintypes.h"

namespace host {

constexpr UINT kStampMenuBase = 24500;

// Makes the stamp file when the user has none, then adds the Stamps pop-up to the window's menu bar
// (making the bar when there is none). Called again, it rebuilds the pop-up in its place from the
// stamp file as it is now. false when no menu could be made.
bool InstallStampsMenu(HWND mainWindow);
// Answers a command of the Stamps menu; false for any other command.
bool OnStampsCommand(HWND mainWindow, HWND pageView, UINT id);
// Forgets the window's menu when the window goes.
void ForgetStampsMenu(HWND mainWindow);

} // namespace host
