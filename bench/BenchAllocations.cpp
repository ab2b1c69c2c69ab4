// The benchmark program's counting operator new: a benchmark that promises no allocation in
// its steady loop shows the count beside its time.
#include "BenchAllocations.h"

#include <atomic>
#include <cstddef>

#include "support/CountingNew.h"

namespace {
std::atomic<int64_t> g_allocations{0};
}

void CountAllocation(std::size_t) { g_allocations.fetch_add(1, std::memory_order_relaxed); }

namespace sw::bench {
int64_t AllocationCount() { return g_allocations.load(std::memory_order_relaxed); }
}  // namespace sw::bench
