// Recycling through a pool against making and destroying the same objects, one frame per round.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "platform/scene/Engine.h"
#include "shell/ZKPool.h"

namespace sw {
namespace {

class BenchPickup : public Component {
 public:
  float value = 1;
};

constexpr int kPerRound = 32;

void BM_PoolRecycle(benchmark::State& state) {
  Engine engine({true, std::filesystem::temp_directory_path()});
  engine.Scenes().CreateScene("Bench");
  ZKPool<BenchPickup> pool;
  pool.FuncNew = [&engine] { return &engine.CreateObject("Pickup").AddComponent<BenchPickup>(); };
  pool.ActionReset = [](BenchPickup* p) { p->Object().SetActive(false); };
  pool.InitItems(kPerRound);
  std::vector<BenchPickup*> out;
  for (auto _ : state) {
    for (int i = 0; i < kPerRound; ++i) {
      BenchPickup* p = pool.GetItem();
      p->Object().SetActive(true);
      out.push_back(p);
    }
    for (BenchPickup* p : out) pool.ResetItem(p);
    out.clear();
    engine.Frame();
  }
  state.SetItemsProcessed(state.iterations() * kPerRound);
}
BENCHMARK(BM_PoolRecycle)->Unit(benchmark::kMicrosecond);

// Baseline: every pickup made anew and destroyed at the end of its frame.
void BM_CreateDestroy(benchmark::State& state) {
  Engine engine({true, std::filesystem::temp_directory_path()});
  engine.Scenes().CreateScene("Bench");
  for (auto _ : state) {
    for (int i = 0; i < kPerRound; ++i) {
      engine.Destroy(&engine.CreateObject("Pickup").AddComponent<BenchPickup>().Object());
    }
    engine.Frame();
  }
  state.SetItemsProcessed(state.iterations() * kPerRound);
}
BENCHMARK(BM_CreateDestroy)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sw
