// Monsters in a crowd: 60 bladed monsters (the six spinning guard and chaser models in turn)
// in a grid, their blades turning among 40 props (the stone and grass templates in turn) that
// they strike and reverse off or shake, and "COMBO_ADD" posted every frame to the battle HUD.
// Each engine step (updates, physics, contacts, timers) is timed; reported are its median and
// 99th percentile on one core ("step_p50_ms", "step_p99_ms", and "step_p99_budget" = p99 / 4 ms),
// and the heap allocations per frame of the two steady passes after a first pass of 1200 frames
// ("allocs_first_pass" apart), after 600 frames of warming up; "strikes_per_frame" shows the
// blades do meet the props, and "effects_made_after_warmup" the effects the pools still grew by
// (each a template's worth of allocations).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "BenchAllocations.h"
#include "BenchGame.h"
#include "actor/ActorBase.h"
#include "fx/EffectManager.h"
#include "monster/MonsterActor.h"
#include "monster/MonsterManager.h"
#include "monster/MonsterSkill.h"
#include "monster/MonsterWeaponNode.h"
#include "pickup/DropManager.h"
#include "platform/core/EnumInfo.h"
#include "platform/core/Layers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "shell/GEventKey.h"
#include "shell/GEventManager.h"
#include "tables/GTableEnums.h"
#include "userdata/GUserData.h"

namespace sw {
namespace {

constexpr int kMonsters = 60;
constexpr int kProps = 40;
constexpr int kFrames = 1200;
constexpr double kBudgetMs = 4.0;
constexpr int kBladed[] = {1102, 1103, 1201, 1204, 1301, 1401};

struct Crowd {
  bench::Game game{"spinward-monster-bench", "Crowd"};
  Engine* const engine = game.engine.get();
  bool ready = false;
  int64_t strikes = 0;  // blade strikes reported, every one a reversal

  Crowd() {
    if (!game.WaitForPlayerData()) return;
    engine->CreateObject("EffectManager").AddComponent<EffectManager>();
    engine->CreateObject("DropManager").AddComponent<DropManager>();
    auto& manager = engine->CreateObject("MonsterManager").AddComponent<MonsterManager>();
    manager._prefabBase = "Prefab/Monster/MonsterBase";
    for (int i = 0; i < 60 && !manager.IsInit(); ++i) engine->RunFrames(1);
    if (!manager.IsInit()) return;
    // Monsters 3 units apart; a prop in every other gap, within reach of the blades around it.
    for (int i = 0; i < kMonsters; ++i) {
      MonsterActor* m = manager.CreateMonster(kBladed[i % 6], ActorBase::Camp::Enemy);
      if (!m) return;
      m->SetPosition(Vec3(static_cast<float>(i % 10) * 3.0f, static_cast<float>(i / 10) * 3.0f));
      MonsterSkill* skill = m->Skill();
      MonsterWeaponNode* node = m->Object().GetComponentInChildren<MonsterWeaponNode>();
      if (!skill || !node) return;
      node->ActionAttack = [this, skill](int target, Vec3 hit) {
        ++strikes;
        skill->DoWeaponAttack(target, hit);
      };
    }
    constexpr const char* kPropTemplates[] = {"Prefab/Env/Stone1", "Prefab/Env/Grass1", "Prefab/Env/Stone2",
                                               "Prefab/Env/Grass2", "Prefab/Env/Stone3", "Prefab/Env/Grass3"};
    for (int i = 0; i < kProps; ++i) {
      SceneObject* prop = engine->Instantiate(kPropTemplates[i % 6]);
      if (!prop) return;
      prop->SetPosition({1.5f + static_cast<float>(i % 8) * 3.0f + (i / 8 % 2) * 1.5f, 1.5f + static_cast<float>(i / 8) * 3.0f});
    }
    if (!engine->Instantiate("UI/UIBattle")) return;
    // A rising best is saved on each save tick, a write by design: keep it out of reach.
    GUserData::Instance()->DCommon().Data.ComboMax = 1 << 30;
    ready = true;
  }
};

// Effects made so far by every pool: a new peak of effects alive at once grows a pool by one
// (a whole template's objects), which is growth, not a cost of each frame.
size_t EffectsMade() {
  size_t made = 0;
  if (EffectManager* effects = EffectManager::Instance()) {
    for (const auto& entry : EnumInfo<GTable::EffectID>::entries) {
      if (const auto* pool = effects->Pool(entry.value)) made += pool->MadeCount();
    }
  }
  return made;
}

double Percentile(std::vector<double>& ms, double q) {
  std::sort(ms.begin(), ms.end());
  return ms[static_cast<size_t>(static_cast<double>(ms.size() - 1) * q)];
}

void BM_MonsterCrowd(benchmark::State& state) {
  Crowd crowd;
  if (!crowd.ready) {
    state.SkipWithError(("no monsters under " + bench::Resources().string() + " (build the game first)").c_str());
    return;
  }
  GEventManager& bus = GEventManager::Instance();
  for (int i = 0; i < 600; ++i) crowd.engine->Frame();
  const int64_t strikesBefore = crowd.strikes;
  const size_t effectsWarm = EffectsMade();
  using Clock = std::chrono::steady_clock;
  std::vector<double> step;
  step.reserve(kFrames);
  int64_t firstPass = 0, allocations = 0;
  int pass = 0;
  double p50 = 0, p99 = 0;
  for (auto _ : state) {
    step.clear();
    const int64_t before = bench::AllocationCount();
    for (int i = 0; i < kFrames; ++i) {
      bus.PostEvent(GEventKey::COMBO_ADD, 1);
      const auto t0 = Clock::now();
      crowd.engine->Frame();
      step.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    const int64_t made = bench::AllocationCount() - before;
    if (pass++ == 0) {
      firstPass = made;
    } else {
      allocations += made;
    }
    p50 = Percentile(step, 0.5);
    p99 = Percentile(step, 0.99);
  }
  const double steadyFrames = static_cast<double>(state.iterations() - 1) * kFrames;
  state.counters["step_p50_ms"] = p50;
  state.counters["step_p99_ms"] = p99;
  state.counters["step_p99_budget"] = p99 / kBudgetMs;
  state.counters["strikes_per_frame"] = static_cast<double>(crowd.strikes - strikesBefore) / (static_cast<double>(state.iterations()) * kFrames);
  state.counters["allocs_first_pass"] = static_cast<double>(firstPass);
  state.counters["effects_made_after_warmup"] = static_cast<double>(EffectsMade() - effectsWarm);
  state.counters["allocs_per_frame"] = steadyFrames > 0 ? static_cast<double>(allocations) / steadyFrames : 0;
}
BENCHMARK(BM_MonsterCrowd)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace sw
