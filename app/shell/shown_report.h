// For tests that drive the host from outside, through an X server: the host writes down what it
// drew and where, so a test can compare the X server's pixels with the host's and find what to
// click. Only with --report <folder>; nothing of it runs otherwise.
//
// The folder receives, whenever what it would say changes, one PNG per shown top-level window
// ("<handle>.png": the pixels given to the screen) and then "report.txt", one fact a line:
//     seq <n>
//     window <handle> <class> <left> <top> <right> <bottom> <title>      (visible top-level windows)
//     child <parent> <handle> <class> <id> <left> <top> <right> <bottom> (their visible children)
//     menu <position> <left> <top> <right> <bottom> <title>              (the main window's bar)
//     sheet <left> <top> <right> <bottom>
//     stamp <index> <left> <top> <right> <bottom>
//     selected <index or -1>
//     pending <1 while a chosen stamp waits for its click, else 0>
//     focus <handle>
// Rectangles are in screen coordinates as the host believes them; handles are hexadecimal.
#pragma once

#include "platform/kernel/wintypes.h"

#include <string>

namespace present {
class SdlPresenter;
}

namespace host {

// Starts reporting into folder about mainWindow, with the pixels of `sdl`; a timer on the main
// window writes the report as the host runs, menus and dialogs included.
void StartShownReport(const std::string& folder, present::SdlPresenter* sdl, HWND mainWindow);
void StopShownReport();
// Answers the report's timer; false for any other timer.
bool OnShownReportTimer(HWND mainWindow, UINT_PTR timer);
// The text part of the report as it stands, without its sequence line.
std::string ShownReportText(HWND mainWindow);

} // namespace host
