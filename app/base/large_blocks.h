// Pixel blocks of a large photo are tens of megabytes and short-lived: a dialog's copies, an adjusted
// result that Undo drops. After the first such block is freed the C allocator raises the size from
// which it maps blocks of their own, and keeps later ones in its heap when they are freed, so the
// process stays as large as its busiest moment. A fixed threshold hands every large block back to the
// system when it is freed.
#pragma once

namespace host {

// Called once at start, before any image is opened.
void ReturnLargeBlocksWhenFreed();

} // namespace host
