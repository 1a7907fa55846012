// Coordinates from outside (a page file, a stamp file) can be anywhere in int's range, so extents and
// far corners are computed in 64 bits and saturate where an int is wanted.
#pragma once

#include <climits>

inline int SaturateInt(long long v) {
    return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : int(v);
}
