// Records the largest single allocation made through operator new, so a test can show that a forged
// length was refused before anything of that size was allocated.
#pragma once

#include <cstddef>

namespace afxtest {
void ResetLargestAllocation();
size_t LargestAllocation();
} // namespace afxtest
