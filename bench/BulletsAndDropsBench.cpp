// Bullets and drops at battle scale: 200 monster shots (`Bullet1001`) in flight among 60
// registered targets, each puffing out on a target or the field's edge and fired again, and 300
// star fragments spilling from their fountains and flying to the real role, collected and spilled
// again, all from warm pools. A simulation step is the spawners' refill plus the engine's frame
// (updates, tweens, physics and contacts, routines), run pinned to one core. Reported: the step's
// p50 and p99, the p99 against the 4 ms budget of a step ("step_p99_budget" = p99 / 4 ms, below 1
// meets it), and the heap allocations per steady frame. Ground dots are left out: their pool only
// grows, by design. Three passes of 1200 frames after a warm-up; the first pass's allocations are
// reported apart from the steady ones.
#include <benchmark/benchmark.h>
#include <sched.h>

#include <algorithm>
#include <any>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "BenchAllocations.h"
#include "BenchGame.h"
#include "actor/ActorAttribute.h"
#include "actor/ActorBase.h"
#include "actor/ActorCollider.h"
#include "bullet/BulletManager.h"
#include "fx/EffectManager.h"
#include "pickup/DropManager.h"
#include "platform/core/Layers.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "role/RoleActor.h"
#include "role/RoleManager.h"
#include "userdata/GUserData.h"

namespace sw {
namespace {

constexpr int kBullets = 200;
constexpr int kTargets = 60;
constexpr int kDrops = 300;
constexpr int kFrames = 1200;
constexpr int kWarmFrames = 2400;
constexpr double kBudgetMs = 4.0;

// Runs the calling thread on one core while it lives.
class OneCore {
 public:
  OneCore() {
    pinned_ = sched_getaffinity(0, sizeof before_, &before_) == 0;
    if (!pinned_) return;
    int cpu = sched_getcpu();
    if (cpu < 0 || !CPU_ISSET(cpu, &before_)) cpu = 0;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(cpu, &one);
    pinned_ = sched_setaffinity(0, sizeof one, &one) == 0;
  }
  ~OneCore() {
    if (pinned_) sched_setaffinity(0, sizeof before_, &before_);
  }
  OneCore(const OneCore&) = delete;
  OneCore& operator=(const OneCore&) = delete;
  bool Pinned() const { return pinned_; }

 private:
  cpu_set_t before_{};
  bool pinned_ = false;
};

// A field closed by walls, the role standing below it, the targets in a block above it, and the
// three managers of a battle.
struct Field {
  bench::Game game{"spinward-bullets-drops-bench", "Field"};
  Engine* const engine = game.engine.get();
  BulletManager* bullets = nullptr;
  DropManager* drops = nullptr;
  RoleManager* roles = nullptr;
  std::vector<ActorAttribute*> targets;
  bool ready = false;
  unsigned serial = 0;

  Field() {
    if (!game.WaitForPlayerData()) return;
    engine->CreateObject("EffectManager").AddComponent<EffectManager>();
    bullets = &engine->CreateObject("BulletManager").AddComponent<BulletManager>();
    drops = &engine->CreateObject("DropManager").AddComponent<DropManager>();
    SceneObject& manager = engine->CreateObject("RoleManager");
    roles = &manager.AddComponent<RoleManager>();
    roles->_prefabBase = "Prefab/Role/RoleBase";
    for (int i = 0; i < 60 && !roles->CurrentRole(); ++i) engine->RunFrames(1);
    if (!roles->CurrentRole()) return;
    AddWall({0, 12}, {24, 1});
    AddWall({0, -14}, {24, 1});
    AddWall({-10, 0}, {1, 28});
    AddWall({10, 0}, {1, 28});
    AddTargets();
    ready = true;
  }
  void AddWall(Vec2 at, Vec2 size) {
    SceneObject& o = engine->CreateObject("Wall");
    o.SetLayer(engine->Layers().Index("Wall"));
    o.SetPosition(at);
    o.AddComponent<Rigidbody>().SetType(BodyType::Static);
    o.AddComponent<BoxCollider>().SetSize(size);
    auto& actor = o.AddComponent<ActorBase>();
    actor.ActorType = ActorBase::Type::Wall;
    actor.InitActorComponent();
  }

  // Monsters of the other camp, never moving, never dying: each shot that meets one deals it a
  // blow and puffs out.
  void AddTargets() {
    const int layer = engine->Layers().Index("Monster");
    for (int i = 0; i < kTargets; ++i) {
      SceneObject& o = engine->CreateObject("Target");
      o.SetLayer(layer);
      o.SetPosition({-6.75f + static_cast<float>(i % 10) * 1.5f, 3.0f + static_cast<float>(i / 10) * 1.4f});
      o.AddComponent<Rigidbody>().SetType(BodyType::Kinematic);
      o.AddComponent<CircleCollider>().SetRadius(0.4f);
      o.AddComponent<ActorCollider>();
      auto& life = o.AddComponent<ActorAttribute>();
      life.Init(1 << 30, 1);
      targets.push_back(&life);
      auto& actor = o.AddComponent<ActorBase>();
      actor.ActorType = ActorBase::Type::Monster;
      actor.ActorCamp = ActorBase::Camp::Enemy;
      actor.InitActorComponent();
      actor.SetState(ActorBase::State::Idle);
    }
  }

  // Blows the targets have taken so far.
  int64_t Blows() const {
    int64_t lost = 0;
    for (const ActorAttribute* life : targets) lost += (1 << 30) - life->Life;
    return lost;
  }

  // A cheap spread of values in [0, 1) that repeats exactly from run to run.
  float Next() {
    serial = serial * 1664525u + 1013904223u;
    return static_cast<float>(serial >> 8) / static_cast<float>(1u << 24);
  }

  // Tops the shots in flight and the fragments out up to their counts, as spawners would.
  void Refill() {
    const ZKPool<BulletBase>* shotPool = bullets->Pool(GTable::BulletID::Monster1101);
    for (size_t n = shotPool ? shotPool->InUseCount() : 0; n < kBullets; ++n) {
      BulletBase::Info info;
      info.Camp = ActorBase::Camp::Friendly;
      info.Position = {-8.5f + 17 * Next(), -12.5f + 2 * Next(), 0};
      const float angle = (Next() - 0.5f) * 0.9f;
      info.Direction = {std::sin(angle), std::cos(angle), 0};
      info.Speed = 5 + 5 * Next();
      info.Atk = 1;
      bullets->AddBullet(GTable::BulletID::Monster1101, info);
    }
    const ZKPool<DropBase>* dropPool = drops->Pool(GTable::DropID::StarFragment);
    const Vec2 role = roles->CurrentRole()->ActorNode().Position();
    for (size_t n = dropPool ? dropPool->InUseCount() : 0; n < kDrops; ++n) {
      // Two in three spill afar and fly to the role by themselves; the rest spill at its feet,
      // where its pick-up circle takes them once they lie.
      const bool afar = Next() < 0.667f;
      const float angle = 6.2831853f * Next();
      const float reach = afar ? 3 + 5 * Next() : 0.3f * Next();
      const Vec2 at = role + Vec2{std::cos(angle), std::sin(angle)} * reach;
      drops->AddDrop(GTable::DropID::StarFragment, Vec3(at), std::any(afar));
    }
  }
};

double Percentile(std::vector<double>& ms, double p) {
  std::sort(ms.begin(), ms.end());
  return ms[static_cast<size_t>(static_cast<double>(ms.size() - 1) * p)];
}

void BM_BulletsAndDrops(benchmark::State& state) {
  OneCore core;
  Field field;
  if (!field.ready) {
    state.SkipWithError(("no role or player data under " + bench::Resources().string() + " (build the game first)").c_str());
    return;
  }
  for (int i = 0; i < kWarmFrames; ++i) {
    field.Refill();
    field.engine->Frame();
  }
  const size_t shotsMade = field.bullets->Pool(GTable::BulletID::Monster1101)->MadeCount();
  const size_t dropsMade = field.drops->Pool(GTable::DropID::StarFragment)->MadeCount();
  const int fragmentsWarm = GUserData::Instance()->DBattle().StarFragment();
  const int64_t blowsWarm = field.Blows();

  using Clock = std::chrono::steady_clock;
  std::vector<double> steps;
  steps.reserve(kFrames);
  int64_t firstPass = 0, allocations = 0;
  int pass = 0;
  for (auto _ : state) {
    steps.clear();
    const int64_t before = bench::AllocationCount();
    for (int i = 0; i < kFrames; ++i) {
      const auto t0 = Clock::now();
      field.Refill();
      field.engine->Frame();
      steps.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    const int64_t made = bench::AllocationCount() - before;
    if (pass++ == 0) {
      firstPass = made;
    } else {
      allocations += made;
    }
  }
  const double steadyFrames = static_cast<double>(state.iterations() - 1) * kFrames;
  const double p99 = Percentile(steps, 0.99);
  state.counters["step_p50_ms"] = Percentile(steps, 0.5);
  state.counters["step_p99_ms"] = p99;
  state.counters["step_p99_budget"] = p99 / kBudgetMs;
  state.counters["allocs_first_pass"] = static_cast<double>(firstPass);
  state.counters["allocs_per_frame"] = steadyFrames > 0 ? static_cast<double>(allocations) / steadyFrames : 0;
  // Warm pools stop growing; the turnover shows the field did its work.
  state.counters["pools_grew"] =
      static_cast<double>(field.bullets->Pool(GTable::BulletID::Monster1101)->MadeCount() - shotsMade +
                          field.drops->Pool(GTable::DropID::StarFragment)->MadeCount() - dropsMade);
  state.counters["fragments_per_frame"] =
      static_cast<double>(GUserData::Instance()->DBattle().StarFragment() - fragmentsWarm) /
      (static_cast<double>(state.iterations()) * kFrames);
  state.counters["blows_per_frame"] =
      static_cast<double>(field.Blows() - blowsWarm) / (static_cast<double>(state.iterations()) * kFrames);
  state.counters["one_core"] = core.Pinned() ? 1 : 0;
}
BENCHMARK(BM_BulletsAndDrops)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace sw
