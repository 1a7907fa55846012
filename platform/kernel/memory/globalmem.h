// Global memory: movable blocks behind handles. The handle table refuses a stale or freed handle
// instead of touching freed memory, and counts the live blocks for tests.
#pragma once

#include "platform/kernel/wintypes.h"

#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_ZEROINIT 0x0040
#define GMEM_MODIFY 0x0080
#define GMEM_DDESHARE 0x2000
#define GMEM_SHARE 0x2000
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)

HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes);
HGLOBAL GlobalReAlloc(HGLOBAL mem, SIZE_T bytes, UINT flags);
// Returns NULL on success, the handle itself when it is not a live block (as the platform does).
HGLOBAL GlobalFree(HGLOBAL mem);
LPVOID GlobalLock(HGLOBAL mem);
BOOL GlobalUnlock(HGLOBAL mem);
SIZE_T GlobalSize(HGLOBAL mem);
UINT GlobalFlags(HGLOBAL mem);
HGLOBAL GlobalHandle(LPCVOID pointer);

namespace kernel {
// Number of global-memory blocks allocated and not yet freed.
size_t LiveGlobalBlocks();
// The largest size asked of GlobalAlloc or GlobalReAlloc since the last reset, granted or not, so a
// test can show that a forged length was refused before a block of that size was asked for.
SIZE_T LargestGlobalRequest();
void ResetLargestGlobalRequest();
// Largest single block GlobalAlloc hands out; larger requests fail with ERROR_NOT_ENOUGH_MEMORY.
constexpr SIZE_T kMaxGlobalBlock = SIZE_T(1) << 32;
} // namespace kernel
