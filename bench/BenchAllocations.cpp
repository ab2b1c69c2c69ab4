// The benchmark program's one counting operator new (tests/support/CountingNew.h).
#include "BenchAllocations.h"

#include <atomic>

#include "support/CountingNew.h"

namespace {
std::atomic<long> g_allocations{0};
}  // namespace

void CountAllocation(std::size_t) { g_allocations.fetch_add(1, std::memory_order_relaxed); }

long BenchAllocationCount() { return g_allocations.load(std::memory_order_relaxed); }
