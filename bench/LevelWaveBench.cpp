// One wave of a level placed: the real battle scene's level controller fills a band with 8
// monsters, three tufts of grass, a stone, two road signs, a flower and a bead carrier in one
// check. The first wave loads the templates and is reported apart ("first_wave_ms"); each later
// wave is timed alone and its median and worst are reported against the 2 ms budget of a frame
// part ("wave_p50_budget", "wave_max_budget": time / 2 ms, so below 1 meets it). Between waves
// the placed objects are destroyed, untimed.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <vector>

#include "BenchGame.h"
#include "level/EnvManager.h"
#include "level/LevelCon.h"
#include "monster/MonsterManager.h"
#include "platform/core/Layers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "tables/GTableData.h"
#include "userdata/GUserData.h"

namespace sw {
namespace {

constexpr double kBudgetMs = 2.0;

struct LevelBattle {
  bench::Game game{"spinward-wave-bench", "Boot"};
  Engine* const engine = game.engine.get();
  LevelCon* con = nullptr;

  LevelBattle() {
    if (!game.WaitForPlayerData()) return;
    engine->Scenes().LoadNow("BattleScene");
    for (int i = 0; i < 120 && !con; ++i) {
      engine->RunFrames(1);
      EnvManager* arena = EnvManager::Instance();
      LevelCon* found = arena ? arena->Object().GetComponentInChildren<LevelCon>() : nullptr;
      if (found && found->CurrentPhase() != LevelCon::Phase::Waiting) con = found;
    }
    // The frame stands still: only the waves the benchmark asks for are placed.
    if (con) EnvManager::Instance()->SetMapMove(false);
  }
  std::vector<SceneObject*> Placed() const {
    std::vector<SceneObject*> out;
    for (SceneObject* holder : {&MonsterManager::Instance()->Object(), &EnvManager::Instance()->Object()}) {
      out.insert(out.end(), holder->Children().begin(), holder->Children().end());
    }
    return out;
  }
};

void BM_LevelWave(benchmark::State& state) {
  LevelBattle battle;
  if (!battle.con) {
    state.SkipWithError(("no level controller in the battle under " + bench::Resources().string()).c_str());
    return;
  }
  GTable::Level row = GTableData::Instance()->DLevel().Info(1);
  row.Wave = 2;  // road signs in the first wave
  row.MonsterMin = row.MonsterMax = 8;
  row.Grass = {1, 1, 1};
  row.RoadSign = {21, 22};
  row.FlowerPro = row.BeadPro = 1;

  // Everything the arena and the factory already hold (the map, the level node) stays.
  std::set<SceneObject*> keep;
  for (SceneObject* o : battle.Placed()) keep.insert(o);
  auto clear = [&] {
    for (SceneObject* o : battle.Placed()) {
      if (!keep.count(o)) battle.engine->Destroy(o);
    }
    battle.engine->RunFrames(1);
  };

  using Clock = std::chrono::steady_clock;
  std::vector<double> ms;
  double first = 0;
  size_t placed = 0;
  for (auto _ : state) {
    state.PauseTiming();
    battle.con->Begin(row);
    state.ResumeTiming();
    const auto t0 = Clock::now();
    battle.con->DoWave();
    const double took = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    state.PauseTiming();
    placed = battle.Placed().size() - keep.size();
    if (first == 0) {
      first = took;
    } else {
      ms.push_back(took);
    }
    clear();
    state.ResumeTiming();
  }
  if (ms.empty()) return;
  std::sort(ms.begin(), ms.end());
  state.counters["first_wave_ms"] = first;
  state.counters["wave_p50_ms"] = ms[ms.size() / 2];
  state.counters["wave_max_ms"] = ms.back();
  state.counters["wave_p50_budget"] = ms[ms.size() / 2] / kBudgetMs;
  state.counters["wave_max_budget"] = ms.back() / kBudgetMs;
  state.counters["objects_placed"] = static_cast<double>(placed);
}
BENCHMARK(BM_LevelWave)->Unit(benchmark::kMillisecond)->Iterations(60);

}  // namespace
}  // namespace sw
