// ISA-L's inflate returns with the upper halves of the vector registers in use. Code without VEX
// encoding that runs after it (SSE float loops) then pays a state transition on every instruction,
// for the life of the thread, until something clears that state: call this after each such call.
#pragma once

namespace viz::detail {

// vzeroupper on a processor with AVX; nothing elsewhere.
void ClearUpperVectorState();

} // namespace viz::detail
