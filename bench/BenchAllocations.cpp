// The benchmark program's counting operator new: a benchmark that promises no allocation in
// its steady loop shows the count beside its time.
#include "BenchAllocations.h"

#include <execinfo.h>

#include <atomic>
#include <cstddef>
#include <cstdio>

#include "support/CountingNew.h"

namespace {
std::atomic<int64_t> g_allocations{0};
std::atomic<int> g_sitesLeft{0};
thread_local bool t_inHook = false;
}  // namespace

void CountAllocation(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (t_inHook || g_sitesLeft.load(std::memory_order_relaxed) <= 0 || g_sitesLeft.fetch_sub(1) <= 0) return;
  t_inHook = true;
  void* frames[24];
  const int n = backtrace(frames, 24);
  std::fprintf(stderr, "--- allocation of %zu bytes\n", size);
  backtrace_symbols_fd(frames, n, 2);
  t_inHook = false;
}

namespace sw::bench {
int64_t AllocationCount() { return g_allocations.load(std::memory_order_relaxed); }
void PrintAllocationSites(int count) { g_sitesLeft.store(count, std::memory_order_relaxed); }
}  // namespace sw::bench
