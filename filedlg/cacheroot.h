// Whether a path lies inside the thumbnail cache's root, so that deleting never leaves it.
#pragma once

#include "platform/kernel/wintypes.h"

// Paths compare by their '/'-separated parts: the root's parts begin the path's (the root itself
// counts as inside), and no part after the root's is "." or "..". A name that only contains two dots
// ("my..cache") is an ordinary name.
bool IsPathInside(LPCWSTR lpszRoot, LPCWSTR lpszPath);
