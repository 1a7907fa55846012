// Records the largest single allocation made through operator new, so a test can show that a forged
// length was refused before anything of that size was allocated, and the most memory held through it
// at once, so a test can show that an input costs little altogether.
#pragma once

#include <cstddef>

namespace afxtest {
void ResetLargestAllocation();
size_t LargestAllocation();
// From the reset on: the most bytes held at once beyond what was held at the reset.
void ResetPeakGrowth();
size_t PeakGrowth();
} // namespace afxtest
