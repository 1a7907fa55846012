#include "app/base/large_blocks.h"

#include <malloc.h>

namespace host {
namespace {

// Blocks from this size on are mapped on their own; smaller ones are rows and records.
constexpr int kMapFromBytes = 256 * 1024;

} // namespace

void ReturnLargeBlocksWhenFreed() {
    mallopt(M_MMAP_THRESHOLD, kMapFromBytes);
}

} // namespace host
