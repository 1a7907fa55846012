// A drag source speaking the XDND protocol (version 5) from an X connection of its own, as a file
// manager does: it offers text/uri-list, enters the target window, moves over a point, drops, hands
// the list over when the target asks and waits for the target to finish.
#pragma once

#include <string>

// Drops `uriList` on the X window `target` at root coordinates (x, y); false with the reason when
// the target is not XDND aware, refuses the drop or does not finish in time.
bool DropUriList(const std::string& display, unsigned long target, int x, int y, const std::string& uriList,
                 std::string* error);
