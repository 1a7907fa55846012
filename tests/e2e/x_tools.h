// The X server from outside, as a user's tools see it: xdotool for input and window moves, xwd for
// the pixels the server holds, xclip for the clipboard.
#pragma once

#include "platform/gdi/surface.h"
#include "tests/e2e/virtual_display.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// A private X server, started with no DISPLAY in the environment: the test never touches a person's display.
std::unique_ptr<VirtualDisplay> PrivateDisplay();

class XTools {
public:
    // Runs the tools against `display`; their output files go into `scratch`.
    XTools(std::string display, std::string scratch);

    // Runs xdotool with the arguments: true when it succeeded, its standard output in *out.
    bool Xdo(const std::vector<std::string>& args, std::string* out = nullptr) const;
    // The X window whose name is exactly `title`, polled for up to timeoutMs; 0 when none appears.
    unsigned long FindWindow(const std::string& title, int timeoutMs) const;
    // The pixels of a window (0 for the whole screen) as the server holds them, as 0x00RRGGBB.
    bool Capture(unsigned long window, gdi::Surface* pixels, std::string* error) const;

    void Click(int x, int y) const;
    void Key(const std::string& keys) const;

private:
    std::string m_display;
    std::string m_scratch;
};

// Reads an XWD dump of a 24- or 32-bit TrueColor image; false with the reason otherwise.
bool ParseXwd(const std::string& bytes, gdi::Surface* pixels, std::string* error);

// Runs xclip on the clipboard of `display`; `serve` runs while it waits, for a selection of this
// process that must answer it. xclip's standard output.
std::string Xclip(const std::string& display, const std::string& scratch,
                  const std::vector<std::string>& args, const std::function<void()>& serve = {});
