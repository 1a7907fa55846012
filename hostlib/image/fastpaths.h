// The exact fast paths (halving, mixing through a mask) can be switched off, so that tests hold
// them to the general paths on the same inputs.
#pragma once

namespace viz::img {

void EnableFastPaths(bool enable);
bool FastPathsEnabled();

} // namespace viz::img
