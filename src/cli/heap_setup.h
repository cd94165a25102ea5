// The heap's set-up at start: large pages for the many small allocations of
// a solve.
#pragma once

namespace morubira {

// Call once, before the command runs. Where the C library or the system
// offers none of it, nothing changes.
void PrepareHeap();

}  // namespace morubira
