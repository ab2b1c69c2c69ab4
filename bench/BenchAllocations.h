#pragma once
#include <cstdint>

namespace sw::bench {

// Heap allocations made by this program so far (every form of the global operator new is
// counted, in every benchmark). Read it before and after the work to count.
int64_t AllocationCount();
// Prints the call stacks of the next `count` allocations on stderr (names need the program's
// symbols exported).
void PrintAllocationSites(int count);

}  // namespace sw::bench
