// The fetching pet's question, at a crowded moment: the nearest collectable star fragment among
// 200 lying about (no arena, so no screen limit: every one is a candidate). Reported: the query's
// mean time in microseconds and that time against its 20 us budget ("query_budget", below 1 meets
// it), beside a bare scan of the same 200 positions for the nearest ("scan_us") as the baseline.
#include <benchmark/benchmark.h>

#include <any>
#include <chrono>
#include <cmath>
#include <limits>
#include <vector>

#include <nlohmann/json.hpp>

#include "BenchGame.h"
#include "fx/EffectManager.h"
#include "pickup/DropManager.h"
#include "pickup/DropStarFragment.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"

namespace sw {
namespace {

constexpr double kBudgetUs = 20.0;

// `count` fragments spilled round a ring and left to land (1.3 s of hops).
struct Lying {
  bench::Game game{"spinward-pet-query-bench", "Pets"};
  DropManager* drops = nullptr;
  bool ready = false;

  explicit Lying(int count) {
    if (!game.WaitForPlayerData()) return;
    game.engine->CreateObject("EffectManager").AddComponent<EffectManager>();
    drops = &game.engine->CreateObject("DropManager").AddComponent<DropManager>();
    for (int i = 0; i < count; ++i) {
      const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
      const float reach = 2 + static_cast<float>(i % 7);
      drops->AddDrop(GTable::DropID::StarFragment, Vec3(std::cos(angle) * reach, std::sin(angle) * reach, 0),
                     std::any(false));
    }
    game.engine->RunFrames(90);
    ready = true;
  }
};

double MeanQueryUs(benchmark::State& state, const DropManager& drops, int repeats) {
  using Clock = std::chrono::steady_clock;
  const auto t0 = Clock::now();
  const DropStarFragment* found = nullptr;
  for (int i = 0; i < repeats; ++i) {
    found = drops.GetClosetStarFragmentInScreen(Vec3(0.1f * static_cast<float>(i % 10), 0, 0));
    benchmark::DoNotOptimize(found);
  }
  if (!found) state.SkipWithError("no fragment found");
  return std::chrono::duration<double, std::micro>(Clock::now() - t0).count() / repeats;
}

// The floor under the query: the nearest of the same positions, held in a plain array.
double MeanScanUs(const std::vector<Vec2>& at, int repeats) {
  using Clock = std::chrono::steady_clock;
  const auto t0 = Clock::now();
  for (int i = 0; i < repeats; ++i) {
    const Vec2 from{0.1f * static_cast<float>(i % 10), 0};
    float best = std::numeric_limits<float>::max();
    size_t index = 0;
    for (size_t k = 0; k < at.size(); ++k) {
      const float d = Vec2::Distance(at[k], from);
      if (d < best) {
        best = d;
        index = k;
      }
    }
    benchmark::DoNotOptimize(index);
  }
  return std::chrono::duration<double, std::micro>(Clock::now() - t0).count() / repeats;
}

void BM_PetNearestFragment(benchmark::State& state) {
  Lying many(200);
  if (!many.ready) {
    state.SkipWithError(("no player data under " + bench::Resources().string() + " (build the game first)").c_str());
    return;
  }
  std::vector<Vec2> at;
  many.drops->Pool(GTable::DropID::StarFragment)->ForEachItem([&at](DropBase* d) { at.push_back(d->Position().xy()); });
  if (at.size() != 200) state.SkipWithError("the fragments did not all spill");
  double us = 0, baseline = 0;
  int passes = 0;
  for (auto _ : state) {
    us += MeanQueryUs(state, *many.drops, 2000);
    baseline += MeanScanUs(at, 2000);
    ++passes;
  }
  us /= passes;
  baseline /= passes;
  state.counters["query_us"] = us;
  state.counters["scan_us"] = baseline;
  state.counters["query_per_scan"] = baseline > 0 ? us / baseline : 0;
  state.counters["query_budget"] = us / kBudgetUs;
}
BENCHMARK(BM_PetNearestFragment)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace sw
