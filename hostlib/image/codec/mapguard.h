// Read-only file mappings that survive their file shrinking under them. Another process may truncate
// an image file while it is being decoded; a read of a mapped page past the new end raises SIGBUS,
// which would end the host. A guarded mapping has that page and those after it replaced by zero pages
// instead, and remembers it, so the decode runs on to its end and its result is then thrown away.
#pragma once

#include <cstddef>

namespace viz::detail {

// Guards the mapping [start, start + size), start being page-aligned. Returns the guard's slot, or -1
// when every slot is taken or the signal handler could not be installed (the caller then reads the
// file instead of mapping it).
int GuardMapping(const void* start, size_t size);

// True when a read past the file's end turned pages of the slot's mapping into zeros.
bool MappingTruncated(int slot);

// Ends the guard before the mapping goes away.
void ReleaseMapping(int slot);

} // namespace viz::detail
