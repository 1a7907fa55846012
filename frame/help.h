// Help: the command every dialog with help maps, the context of each dialog, and the request to the
// host application.
#pragma once

#include "platform/afx/afx.h"
#include "resources/resource_ids.h"

// Every context is 0x20000 plus a dialog number; for the stamps dialog and the text stamp editor
// that number is not their own template's.
struct HelpContextEntry {
    UINT nTemplate;
    DWORD dwContext;
};
inline constexpr HelpContextEntry kHelpContexts[] = {
    {IDD_BMPSTAMP, 0x203E9},   // image stamp editor
    {IDD_STAMPS, 0x203EA},     // stamps properties: 0x20000 + 1002
    {IDD_TEXTSTAMP, 0x203EC},  // text stamp editor: 0x20000 + 1004
    {IDD_COLORADJ, 0x203F1},   // colour adjustment
    {IDD_BRIGHTCONT, 0x203F2}, // brightness and contrast
};

// The context of a dialog template, or 0 for one without help (the image file dialog's child).
DWORD HelpContextOf(UINT nTemplate);
// Asks the current application object to show that help context (AfxGetApp()->WinHelp with
// HELP_CONTEXT); without an application object nothing happens. A context of 0 asks nothing.
void RequestHelp(DWORD dwContext);
