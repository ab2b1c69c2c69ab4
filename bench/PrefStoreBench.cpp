#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <mutex>
#include <numeric>
#include <string>
#include <vector>

#include "platform/device/PrefStore.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kCalls = 10000;
constexpr int kKeys = 16;

// Per-call times of a 4 KB set, as the frame sees them: mean and 99th percentile.
// A gap between calls spreads them over many background writes, as frames do.
template <typename SetFn>
void TimeSets(benchmark::State& state, SetFn&& set, std::chrono::microseconds gap = {}) {
  const std::string values[2] = {std::string(4096, 'a'), std::string(4096, 'b')};
  std::vector<std::string> keys;
  for (int k = 0; k < kKeys; ++k) keys.push_back("key" + std::to_string(k));
  std::vector<double> micros;
  micros.reserve(kCalls);
  int i = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    set(keys[i % kKeys], values[i % 2]);
    auto end = Clock::now();
    micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    ++i;
    while (Clock::now() - end < gap) {
    }
  }
  std::sort(micros.begin(), micros.end());
  state.counters["mean_us"] = std::accumulate(micros.begin(), micros.end(), 0.0) / micros.size();
  state.counters["p99_us"] = micros[micros.size() * 99 / 100];
  state.counters["max_us"] = micros.back();
}

fs::path MakeTempDir() {
  std::string pattern = (fs::temp_directory_path() / "prefbench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return {};
  return pattern;
}

// Argument: microseconds between calls.
void BM_PrefStoreSetString4K(benchmark::State& state) {
  fs::path dir = MakeTempDir();
  {
    sw::PrefStore store(dir);
    TimeSets(
        state, [&](const std::string& key, const std::string& value) { store.SetString(key, value); },
        std::chrono::microseconds(state.range(0)));
    state.counters["writes"] = store.CompletedWrites();
    store.Flush();
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_PrefStoreSetString4K)->Arg(0)->Arg(50)->Iterations(kCalls)->Unit(benchmark::kMicrosecond);

// Baseline: the same copy into a locked map with no store around it.
void BM_LockedMapAssign4K(benchmark::State& state) {
  std::mutex mutex;
  std::map<std::string, std::string, std::less<>> map;
  TimeSets(state, [&](const std::string& key, const std::string& value) {
    std::lock_guard lock(mutex);
    map[key] = value;
  });
}
BENCHMARK(BM_LockedMapAssign4K)->Iterations(kCalls)->Unit(benchmark::kMicrosecond);

}  // namespace
