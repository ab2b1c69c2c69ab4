// Monsters in a crowd: 60 bladed monsters (the six spinning guard and chaser models in turn)
// in a grid, their blades turning among 40 props (the stone and grass templates in turn) that
// they strike and reverse off or shake, and "COMBO_ADD" posted every frame to the battle HUD.
// Each engine step (updates, physics, contacts, timers) is timed; reported are its median and
// 99th percentile on one core ("step_p50_ms", "step_p99_ms", and "step_p99_budget" = p99 / 4 ms),
// and the heap allocations per frame of the two steady passes after a first pass of 1200 frames
// ("allocs_first_pass" apart), after 600 frames of warming up; "strikes_per_frame" shows the
// blades do meet the props, and "effects_made_after_warmup" the effects the pools still grew by
// (each a template's worth of allocations).
//
// Every family at once: 60 monsters, the 17 regular families in turn, set out around a role in a
// walled box, the role's blade put away and its life out of reach, so that the chasers close in
// and back off, the shooters and the walker's balls fire, the turret's bubble hunts, the charger
// dashes and the walkers patrol, among up to 200 monster shots kept in the air (the scene tops
// them up from the top wall each frame; they puff out on the walls and the role, impact effects
// and all). Reported as for the crowd, after 3600 frames of warming up, plus
// "monster_bullets_mean" and "monster_bullets_max" (shots in the air after each frame) and
// "families_live" (families still live at the end: all 17).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "BenchAllocations.h"
#include "BenchGame.h"
#include "actor/ActorAttribute.h"
#include "actor/ActorBase.h"
#include "bullet/BulletManager.h"
#include "fx/EffectManager.h"
#include "monster/MonsterActor.h"
#include "monster/MonsterManager.h"
#include "monster/MonsterSkill.h"
#include "monster/MonsterWeaponNode.h"
#include "pickup/DropManager.h"
#include "platform/core/EnumInfo.h"
#include "platform/core/Layers.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "role/RoleActor.h"
#include "role/RoleManager.h"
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

constexpr int kFamilies[] = {101,  102,  103,  201,  1101, 1102, 1103, 1201, 1202,
                             1203, 1204, 1301, 1302, 1303, 1401, 1402, 1403};
// Room is left for the shooters' own volleys: at most 200 in the air.
constexpr int kShotsInAir = 185;
constexpr int kShotsPerFrame = 8;

struct Families {
  bench::Game game{"spinward-monster-families-bench", "Families"};
  Engine* const engine = game.engine.get();
  MonsterManager* manager = nullptr;
  BulletManager* bullets = nullptr;
  bool ready = false;
  int volley = 0;

  Families() {
    if (!game.WaitForPlayerData()) return;
    engine->CreateObject("EffectManager").AddComponent<EffectManager>();
    engine->CreateObject("DropManager").AddComponent<DropManager>();
    bullets = &engine->CreateObject("BulletManager").AddComponent<BulletManager>();
    manager = &engine->CreateObject("MonsterManager").AddComponent<MonsterManager>();
    manager->_prefabBase = "Prefab/Monster/MonsterBase";
    auto& roles = engine->CreateObject("RoleManager").AddComponent<RoleManager>();
    roles._prefabBase = "Prefab/Role/RoleBase";
    for (int i = 0; i < 60 && !(manager->IsInit() && roles.CurrentRole()); ++i) engine->RunFrames(1);
    RoleActor* role = roles.CurrentRole();
    if (!manager->IsInit() || !role) return;
    role->SetPosition({0, 0, 0});
    role->SetWeaponShow(false);
    role->ActorAttribute->Life = 1 << 30;
    // The box: walls the walkers turn at and the shots puff out on.
    const struct {
      Vec2 at, size;
    } walls[] = {{{-10, 0}, {1, 26}}, {{10, 0}, {1, 26}}, {{0, 13}, {21, 1}}, {{0, -13}, {21, 1}}};
    for (const auto& w : walls) {
      SceneObject& o = engine->CreateObject("Wall");
      o.SetLayer(engine->Layers().Index("Wall"));
      o.SetPosition(w.at);
      o.AddComponent<Rigidbody>().SetType(BodyType::Static);
      o.AddComponent<BoxCollider>().SetSize(w.size);
      o.AddComponent<ActorBase>().ActorType = ActorBase::Type::Wall;
    }
    // Six rows of ten, three above the role and three below.
    for (int i = 0; i < kMonsters; ++i) {
      MonsterActor* m = manager->CreateMonster(kFamilies[i % 17], ActorBase::Camp::Enemy);
      if (!m) return;
      const int row = i / 10;
      const float y = (row % 3 == 0 ? 4.f : row % 3 == 1 ? 7.f : 10.f) * (row < 3 ? 1.f : -1.f);
      m->SetPosition(Vec3(-8.1f + static_cast<float>(i % 10) * 1.8f, y));
    }
    ready = true;
  }

  // Tops the monsters' shots in the air up to kShotsInAir, a few a frame, from along the top wall.
  void TopUp() {
    const int missing = kShotsInAir - bullets->MonsterBulletCount();
    for (int k = 0; k < std::min(missing, kShotsPerFrame); ++k, ++volley) {
      BulletBase::Info info;
      info.Camp = ActorBase::Camp::Enemy;
      info.Position = {-9 + static_cast<float>(volley % 37) * 0.5f, 12, 0};
      info.Direction = Vec3(Vec2(static_cast<float>(volley % 7 - 3) * 0.1f, -1).Normalized());
      info.Speed = 5 + static_cast<float>(volley % 4);
      info.Atk = 1;
      bullets->AddBullet(GTable::BulletID::Monster1101, info);
    }
  }
};

void BM_MonsterFamilies(benchmark::State& state) {
  Families scene;
  if (!scene.ready) {
    state.SkipWithError(("no monsters under " + bench::Resources().string() + " (build the game first)").c_str());
    return;
  }
  // Longer than the crowd's warm-up: the impact effects' pools reach their peak later.
  for (int i = 0; i < 3600; ++i) {
    scene.TopUp();
    scene.engine->Frame();
  }
  const size_t effectsWarm = EffectsMade();
  using Clock = std::chrono::steady_clock;
  std::vector<double> step;
  step.reserve(kFrames);
  int64_t firstPass = 0, allocations = 0, inAir = 0;
  int inAirMax = 0;
  int pass = 0;
  double p50 = 0, p99 = 0;
  for (auto _ : state) {
    step.clear();
    const int64_t before = bench::AllocationCount();
    for (int i = 0; i < kFrames; ++i) {
      scene.TopUp();
      const auto t0 = Clock::now();
      scene.engine->Frame();
      const int flying = scene.bullets->MonsterBulletCount();
      inAir += flying;
      inAirMax = std::max(inAirMax, flying);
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
  std::vector<std::pair<int, int>> live;
  scene.manager->CountLive(live);
  const double steadyFrames = static_cast<double>(state.iterations() - 1) * kFrames;
  state.counters["step_p50_ms"] = p50;
  state.counters["step_p99_ms"] = p99;
  state.counters["step_p99_budget"] = p99 / kBudgetMs;
  state.counters["monster_bullets_mean"] = static_cast<double>(inAir) / (static_cast<double>(state.iterations()) * kFrames);
  state.counters["monster_bullets_max"] = inAirMax;
  state.counters["families_live"] = static_cast<double>(live.size());
  state.counters["allocs_first_pass"] = static_cast<double>(firstPass);
  state.counters["effects_made_after_warmup"] = static_cast<double>(EffectsMade() - effectsWarm);
  state.counters["allocs_per_frame"] = steadyFrames > 0 ? static_cast<double>(allocations) / steadyFrames : 0;
}
BENCHMARK(BM_MonsterFamilies)->Unit(benchmark::kMillisecond)->Iterations(9);

}  // namespace
}  // namespace sw
