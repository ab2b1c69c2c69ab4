// The hub at its fullest: the real MainScene at level 9 (every building up, each panel built),
// the run's pets set to 1 and 2 before the scene starts, and the role steered by the joystick's
// own event through every building in turn (up the middle path, sideways in, a second and a half
// inside while its panel opens, back out) and round again. The door and the shop are left out:
// walking in there leaves the hub or spends stars. Each engine frame is timed; "frame_p99_budget"
// is its 99th percentile over the 2 ms a hub frame may take on one core (below 1 meets it). One
// lap per pass: allocations of the first lap are reported apart from those per frame of the rest.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "BenchAllocations.h"
#include "BenchGame.h"
#include "hub/BuildManager.h"
#include "hub/BuildingBase.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiEventSystem.h"
#include "role/RoleActor.h"
#include "role/RoleManager.h"
#include "shell/GEventManager.h"
#include "userdata/GUserData.h"

namespace sw {
namespace {

constexpr double kBudgetMs = 2.0;
constexpr int kStayFrames = 90;
constexpr int kLegFrames = 240;  // a leg not reached by then is given up
constexpr float kNear = 0.15f;

struct HubWalk {
  bench::Game game{"spinward-hub-bench", "Boot"};
  Engine* const engine = game.engine.get();
  std::vector<Vec2> buildings;
  std::vector<std::string> names;
  bool ready = false;

  HubWalk() {
    engine->AddSystem<UiEventSystem>();
    if (!game.WaitForPlayerData()) return;
    GUserData& data = *GUserData::Instance();
    while (data.DBattle().Level() < 9) data.DBattle().LevelPass();
    data.DUnlock().DoFactor(GTable::UnlockFactor::CompleteLevel, 8);
    data.DPet().ClearPets();
    data.DPet().AddPet(1);
    data.DPet().AddPet(2);
    engine->Scenes().LoadNow("MainScene");
    for (int i = 0; i < 120 && !(RoleManager::Instance() && RoleManager::Instance()->IsInit()); ++i) engine->Frame();
    // The panels' opening settles before the walk.
    for (int i = 0; i < 60; ++i) engine->Frame();
    BuildManager* hub = BuildManager::Instance();
    if (!hub || !RoleManager::Instance() || !RoleManager::Instance()->CurrentRole()) return;
    SceneObject* row = hub->Object().FindChild("Buildings");
    if (!row) return;
    for (SceneObject* b : row->Children()) {
      if (!b->ActiveInHierarchy() || !b->GetComponent<BuildingBase>()) continue;
      buildings.push_back(b->Position());
      names.push_back(b->Name());
    }
    ready = !buildings.empty();
  }
  Vec2 Role() const { return RoleManager::Instance()->CurrentRole()->Object().Position(); }
  void Steer(Vec2 dir) { GEventManager::Instance().PostEvent("M_JOY_DIRECTION", dir); }
};

double P99(std::vector<double>& ms) {
  std::sort(ms.begin(), ms.end());
  return ms[static_cast<size_t>(static_cast<double>(ms.size() - 1) * 0.99)];
}

void BM_HubWalkThroughEveryBuilding(benchmark::State& state) {
  HubWalk walk;
  if (!walk.ready) {
    state.SkipWithError(("no hub with buildings under " + bench::Resources().string() + " (build the game first)").c_str());
    return;
  }
  using Clock = std::chrono::steady_clock;
  std::vector<double> ms;
  ms.reserve(64 * 1024);
  int64_t firstLap = 0, allocations = 0, steering = 0, steadyFrames = 0;
  int pass = 0, entered = 0, visits = 0;
  for (auto _ : state) {
    int64_t made = 0;
    int64_t frames = 0;
    auto frame = [&] {
      const int64_t before = bench::AllocationCount();
      const auto t0 = Clock::now();
      walk.engine->Frame();
      const auto t1 = Clock::now();
      made += bench::AllocationCount() - before;
      ++frames;
      if (pass > 0) ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    };
    auto goTo = [&](Vec2 to) {
      for (int i = 0; i < kLegFrames; ++i) {
        const Vec2 d = to - walk.Role();
        if (d.Length() < kNear) break;
        const int64_t u0 = bench::AllocationCount();
        walk.Steer(d.Normalized());
        steering += bench::AllocationCount() - u0;
        frame();
      }
      walk.Steer(Vec2{});
    };
    for (const Vec2 b : walk.buildings) {
      goTo({0, walk.Role().y});
      goTo({0, b.y});
      goTo(b);
      for (int i = 0; i < kStayFrames; ++i) frame();
      ++visits;
      if (BuildManager::Instance()->RoleBuilding()) ++entered;
      goTo({0, b.y});
    }
    if (pass++ == 0) {
      // SPINWARD_BENCH_SITES=K names the first K allocations of the steady laps.
      if (const char* sites = std::getenv("SPINWARD_BENCH_SITES")) bench::PrintAllocationSites(std::atoi(sites));
      firstLap = made;
    } else {
      allocations += made;
      steadyFrames += frames;
    }
  }
  bench::PrintAllocationSites(0);
  state.counters["frame_p99_budget"] = ms.empty() ? 0 : P99(ms) / kBudgetMs;
  state.counters["frame_p99_ms"] = ms.empty() ? 0 : P99(ms);
  state.counters["frame_p50_ms"] = ms.empty() ? 0 : ms[ms.size() / 2];
  state.counters["allocs_first_lap"] = static_cast<double>(firstLap);
  state.counters["allocs_per_frame"] = steadyFrames > 0 ? static_cast<double>(allocations) / static_cast<double>(steadyFrames) : 0;
  state.counters["allocs_steering"] = static_cast<double>(steering);
  state.counters["buildings"] = static_cast<double>(walk.buildings.size());
  // Visits that found the role inside a building: every one, or the route missed a door.
  state.counters["visits_inside"] = visits > 0 ? static_cast<double>(entered) / visits : 0;
}
BENCHMARK(BM_HubWalkThroughEveryBuilding)->Unit(benchmark::kMillisecond)->Iterations(4);

}  // namespace
}  // namespace sw
