// The last boss fight at its busiest: the real battle scene of level 10 with the final boss out
// of its intro, 20 minions on the field, two rings and a fan in flight and the weapon creature
// chasing the role. Between frames (untimed) the bench keeps the fight that busy: it puts out
// minions while the pool has a group's worth idle (their life raised so they stay), fires ring,
// ring, fan whenever fewer than 24 shots are out and sends the creature out again once it is home. Each frame's simulation
// (the engine's frame) is timed; "sim_p99_budget" is its 99th percentile over the 4 ms budget
// of a step on one core (below 1 meets it). Eight passes of 600 frames: allocations of the first
// are reported apart from those per frame of the seven steady ones.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "BenchAllocations.h"
#include "BenchGame.h"
#include "actor/ActorAttribute.h"
#include "bullet/BulletManager.h"
#include "level/EnvManager.h"
#include "level/LevelBoss2.h"
#include "monster/MonsterActor.h"
#include "monster/MonsterSkill5103.h"
#include "monster/MonsterSkill5104.h"
#include "monster/MonsterSkill5105.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiEventSystem.h"
#include "role/RoleManager.h"
#include "userdata/GUserData.h"

namespace sw {
namespace {

constexpr int kFrames = 600;
constexpr double kBudgetMs = 4.0;
constexpr int kStayLife = 1000000;

struct FinalFight {
  bench::Game game{"spinward-final-boss-bench", "Boot"};
  Engine* const engine = game.engine.get();
  LevelBoss2* level = nullptr;
  MonsterSkill5103* boss = nullptr;
  int volley = 0;

  FinalFight() {
    engine->AddSystem<UiEventSystem>();
    if (!game.WaitForPlayerData()) return;
    GUserBattle& battle = GUserData::Instance()->DBattle();
    while (battle.Level() < 10) battle.LevelPass();
    engine->Scenes().LoadNow("BattleScene");
    for (int i = 0; i < 60 * 8 && !Fighting(); ++i) engine->RunFrames(1);
    if (!Fighting()) return;
    boss = ComponentCast<MonsterSkill5103>(level->Boss()->Skill());
    // The boss stays with its creature out: it neither summons nor fires on its own.
    boss->SetState(MonsterSkill5103::State::Weapon);
    boss->ShowWeapon();
    if (MonsterSkill5104* creature = boss->Weapon()) creature->Actor->ActorAttribute->Init(kStayLife, 1);
  }
  bool Fighting() {
    if (!level) {
      if (EnvManager* env = EnvManager::Instance()) level = env->Object().GetComponentInChildren<LevelBoss2>();
    }
    return level && level->CurrentPhase() == LevelBoss2::Phase::Fight && level->Boss();
  }
  // Untimed: tops the fight up to its busiest.
  void KeepBusy() {
    // A group takes up to five: topping up stops short of growing the pool past its 20.
    while (boss->MinionPool().IdleCount() >= boss->_m5105Position.size()) {
      boss->DoMonster(Vec3(0, 2, 0), 0.f);
      boss->MinionPool().ForEachItem([](MonsterSkill5105* s) {
        if (s->Actor->ActorAttribute->Life < kStayLife) s->Actor->ActorAttribute->Init(kStayLife, 1);
      });
    }
    if (boss->CurrentState() != MonsterSkill5103::State::Weapon) {
      boss->SetState(MonsterSkill5103::State::Weapon);
      boss->ShowShield();
    }
    if (MonsterSkill5104* creature = boss->Weapon(); creature && !creature->IsOut()) {
      boss->ShowWeapon();
      creature->Actor->ActorAttribute->Init(kStayLife, 1);
    }
    // Two rings and a fan in flight: the next volley goes when fewer than that are out.
    const auto* shots = BulletManager::Instance()->Pool(GTable::BulletID::Monster1101);
    if (!shots || shots->InUseCount() < 24) {
      if (volley++ % 3 == 2) {
        boss->AddBullet2(RoleManager::Instance()->RolePosition());
      } else {
        boss->AddBullet1();
      }
    }
  }
};

double P99(std::vector<double>& ms) {
  std::sort(ms.begin(), ms.end());
  return ms[static_cast<size_t>(static_cast<double>(ms.size() - 1) * 0.99)];
}

void BM_FinalBossBusiest(benchmark::State& state) {
  FinalFight fight;
  if (!fight.boss) {
    state.SkipWithError(("no final boss fight under " + bench::Resources().string() + " (build the game first)").c_str());
    return;
  }
  for (int i = 0; i < 180; ++i) {
    fight.KeepBusy();
    fight.engine->Frame();
  }
  using Clock = std::chrono::steady_clock;
  std::vector<double> sim;
  sim.reserve(kFrames);
  int64_t firstPass = 0, allocations = 0, untimed = 0;
  int pass = 0;
  size_t minionsLow = 1000;
  for (auto _ : state) {
    sim.clear();
    int64_t made = 0;
    for (int i = 0; i < kFrames; ++i) {
      const int64_t u0 = bench::AllocationCount();
      fight.KeepBusy();
      untimed += bench::AllocationCount() - u0;
      minionsLow = std::min(minionsLow, fight.boss->MinionPool().InUseCount());
      const int64_t before = bench::AllocationCount();
      const auto t0 = Clock::now();
      fight.engine->Frame();
      const auto t1 = Clock::now();
      made += bench::AllocationCount() - before;
      sim.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    if (pass++ == 0) {
      // SPINWARD_BENCH_SITES=K names the first K allocations of the steady passes (the topping
      // up's among them).
      if (const char* sites = std::getenv("SPINWARD_BENCH_SITES")) bench::PrintAllocationSites(std::atoi(sites));
      firstPass = made;
    } else {
      allocations += made;
    }
  }
  bench::PrintAllocationSites(0);
  const double steadyFrames = static_cast<double>(state.iterations() - 1) * kFrames;
  state.counters["sim_p99_budget"] = P99(sim) / kBudgetMs;
  state.counters["sim_p99_ms"] = P99(sim);
  state.counters["sim_p50_ms"] = sim[sim.size() / 2];  // sorted by P99
  state.counters["allocs_first_pass"] = static_cast<double>(firstPass);
  state.counters["allocs_per_frame"] = steadyFrames > 0 ? static_cast<double>(allocations) / steadyFrames : 0;
  state.counters["allocs_topping_up"] = static_cast<double>(untimed);
  state.counters["minions_in_use_min"] = static_cast<double>(minionsLow);
  const auto* pool = BulletManager::Instance()->Pool(GTable::BulletID::Monster1101);
  state.counters["bullets_in_flight"] = pool ? static_cast<double>(pool->InUseCount()) : 0;
}
BENCHMARK(BM_FinalBossBusiest)->Unit(benchmark::kMillisecond)->Iterations(8);

}  // namespace
}  // namespace sw
