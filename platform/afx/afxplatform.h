// The window and painting layers as the framework's window half sees them.
#pragma once

#include "platform/gdi/gdi.h"
#include "platform/user/user.h"

// WinHelp commands, as CWinApp::WinHelp receives them.
#define HELP_CONTEXT 0x0001L
#define HELP_QUIT 0x0002L
#define HELP_INDEX 0x0003L
#define HELP_CONTENTS 0x0003L
#define HELP_FINDER 0x000bL
