// A circle query of the actor registry among 500 registered actors against the bare overlap
// query of the same circle in the same world, in one run, and the heap allocations per query
// of the form that fills the caller's list; and the heap allocations per frame while all 500
// move and some are knocked back.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <vector>

#include "BenchAllocations.h"
#include "actor/ActorBase.h"
#include "actor/ActorCollider.h"
#include "actor/ActorManager.h"
#include "actor/ActorMove.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"
#include "shell/GGameConfig.h"

namespace {

constexpr int kActors = 500;
constexpr float kRadius = 3;  // an explosion's reach: a dozen actors or so
constexpr int kCenters = 64;

// 500 actors at about 4 square units each, a third of them dead, a quarter on another camp.
class ActorArena {
 public:
  ActorArena() : engine_({true, {}}) {
    engine_.Scenes().CreateScene("Bench");
    sw::PhysicsSettings settings;
    settings.loadLayerConfig = false;
    world_ = &engine_.AddSystem<sw::PhysicsWorld>(settings);
    sw::GGameConfig::Instance().ActorLayer = 1u;  // layer 0
    registry_ = sw::ActorManager::Instance();
    half_ = std::sqrt(4.0f * kActors) * 0.5f;
    uint32_t seed = 777;
    auto next = [&seed] {
      seed = seed * 1664525u + 1013904223u;
      return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < kActors; ++i) {
      sw::SceneObject& o = engine_.CreateObject("Actor");
      o.SetPosition({(next() * 2 - 1) * half_, (next() * 2 - 1) * half_});
      o.AddComponent<sw::Rigidbody>().SetType(sw::BodyType::Kinematic);
      o.AddComponent<sw::CircleCollider>().SetRadius(0.3f + next() * 0.3f);
      o.AddComponent<sw::ActorCollider>();
      sw::ActorMove& move = o.AddComponent<sw::ActorMove>();
      move.MoveSpeed = 0.5f + next();
      move.InitRetreatSpeed(4, 0.2f);
      auto& actor = o.AddComponent<sw::ActorBase>();
      actor.ActorType = sw::ActorBase::Type::Monster;
      actor.ActorCamp = i % 4 == 0 ? sw::ActorBase::Camp::Friendly : sw::ActorBase::Camp::Enemy;
      actor.InitActorComponent();
      actor.SetState(i % 3 == 0 ? sw::ActorBase::State::Die : sw::ActorBase::State::Idle);
    }
    for (int i = 0; i < kCenters; ++i) centers_.push_back({(next() * 2 - 1) * half_, (next() * 2 - 1) * half_, 0});
    engine_.RunFrames(2);
  }

  sw::Engine& GetEngine() { return engine_; }
  sw::Vec3 Center(int64_t i) const { return centers_[static_cast<size_t>(i % kCenters)]; }
  sw::ActorManager& Registry() { return *registry_; }
  int Bare(sw::Vec3 c) {
    return world_->OverlapCircle(c.xy(), kRadius, sw::QueryFilter{1u, true}, buffer_);
  }
  size_t Registered() const { return registry_->ActorCount(); }

 private:
  sw::Engine engine_;
  sw::PhysicsWorld* world_ = nullptr;
  sw::ActorManager* registry_ = nullptr;
  float half_ = 0;
  std::vector<sw::Vec3> centers_;
  std::vector<sw::Collider*> buffer_ = std::vector<sw::Collider*>(sw::ActorManager::kCollisionSlots);
};

void BM_ActorInCircle(benchmark::State& state) {
  ActorArena arena;
  sw::ActorManager::ActorList found;
  int64_t i = 0;
  size_t total = 0;
  for (auto _ : state) {
    arena.Registry().ActorInCircle(arena.Center(i++), kRadius, sw::ActorBase::Type::Monster, found);
    total += found.size();
    benchmark::DoNotOptimize(found.data());
  }
  state.counters["actors"] = static_cast<double>(arena.Registered());
  state.counters["found_per_query"] = static_cast<double>(total) / static_cast<double>(state.iterations());
}

void BM_BareOverlapCircle(benchmark::State& state) {
  ActorArena arena;
  int64_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(arena.Bare(arena.Center(i++)));
}

// Both queries in turn over the same world, so a busy machine slows them alike; reports
// registry / bare and the allocations per registry query once the caller's list has grown.
void BM_ActorInCircleRatio(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  ActorArena arena;
  sw::ActorManager::ActorList found;
  for (int w = 0; w < kCenters; ++w) arena.Registry().ActorInCircle(arena.Center(w), kRadius, found);
  Clock::duration registryTime{}, bareTime{};
  int64_t allocations = 0;
  int64_t i = 0;
  for (auto _ : state) {
    const sw::Vec3 c = arena.Center(i++);
    auto t0 = Clock::now();
    const int64_t before = sw::bench::AllocationCount();
    arena.Registry().ActorInCircle(c, kRadius, sw::ActorBase::Camp::Friendly, found);
    allocations += sw::bench::AllocationCount() - before;
    auto t1 = Clock::now();
    benchmark::DoNotOptimize(arena.Bare(c));
    auto t2 = Clock::now();
    benchmark::DoNotOptimize(found.data());
    registryTime += t1 - t0;
    bareTime += t2 - t1;
  }
  const double n = static_cast<double>(state.iterations());
  const double registryUs = std::chrono::duration<double, std::micro>(registryTime).count() / n;
  const double bareUs = std::chrono::duration<double, std::micro>(bareTime).count() / n;
  state.counters["registry_us"] = registryUs;
  state.counters["bare_us"] = bareUs;
  state.counters["ratio"] = registryUs / bareUs;
  state.counters["allocs_per_query"] = static_cast<double>(allocations) / n;
  // The form that returns a new list, for comparison: one allocation whenever physics reports any.
  const int64_t before = sw::bench::AllocationCount();
  for (int w = 0; w < kCenters; ++w) benchmark::DoNotOptimize(arena.Registry().ActorInCircle(arena.Center(w), kRadius));
  state.counters["allocs_per_list_query"] = static_cast<double>(sw::bench::AllocationCount() - before) / kCenters;
}

// Every live actor walks in a circle; one in ten is knocked back each frame. Counts the heap
// allocations per steady frame.
void BM_ActorMoveFrame(benchmark::State& state) {
  ActorArena arena;
  std::vector<sw::ActorBase*> actors;
  arena.GetEngine().ForEachRoot([&actors](sw::SceneObject& root) {
    auto* actor = root.GetComponent<sw::ActorBase>();
    if (actor && !actor->IsDie()) actors.push_back(actor);
  });
  int64_t frame = 0;
  auto step = [&] {
    const float t = static_cast<float>(frame++) * 0.05f;
    for (size_t k = 0; k < actors.size(); ++k) {
      sw::ActorMove* move = actors[k]->ActorMove;
      move->Move({std::cos(t + static_cast<float>(k)), std::sin(t + static_cast<float>(k))});
      if ((static_cast<int64_t>(k) + frame) % 10 == 0) move->Retreat({1, 0});
    }
    arena.GetEngine().Frame();
  };
  for (int w = 0; w < 120; ++w) step();
  const int64_t before = sw::bench::AllocationCount();
  for (auto _ : state) step();
  const int64_t allocations = sw::bench::AllocationCount() - before;
  state.counters["moving"] = static_cast<double>(actors.size());
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

}  // namespace

BENCHMARK(BM_ActorMoveFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ActorInCircle)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareOverlapCircle)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ActorInCircleRatio)->Unit(benchmark::kMicrosecond);
