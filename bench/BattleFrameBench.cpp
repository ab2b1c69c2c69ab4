// A battle frame: the real battle scene (arena, role, weapon, camera and what else the scene
// carries) with 100 idle registered actors standing in for monsters ahead of the role. Each frame
// is timed in two parts, the simulation (the engine's frame: updates, physics, routines) and the
// draw submission (gathering, sorting and building the draw list into an 8 x 8 target, so SDL's
// own filling is left out), and each part's 99th percentile is reported against the 2 ms budget
// of a frame part: "sim_p99_budget" and "draw_p99_budget" are p99 / 2 ms, so below 1 meets it.
// Three passes of 1200 frames: the allocations of the first (the role's first climb through the
// stand-ins) are reported apart from those per frame of the two steady ones.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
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
#include "platform/core/Layers.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiEventSystem.h"
#include "role/RoleManager.h"
#include "userdata/GUserData.h"

namespace sw {
namespace {

constexpr int kDesignW = 1080, kDesignH = 1920;
constexpr int kStandIns = 100;
constexpr int kFrames = 1200;
constexpr double kBudgetMs = 2.0;

// The game as the app sets it up headless, in the battle scene, with its role built.
struct Battle {
  bench::Game game{"spinward-battle-bench", "Boot"};
  Engine* const engine = game.engine.get();
  SDL_Surface* surface = nullptr;
  SDL_Renderer* sdl = nullptr;
  std::unique_ptr<Renderer> renderer;
  bool ready = false;

  Battle() {
    engine->AddSystem<UiEventSystem>();
    if (!game.WaitForPlayerData()) return;
    engine->Scenes().LoadNow("BattleScene");
    for (int i = 0; i < 120 && !(RoleManager::Instance() && RoleManager::Instance()->IsInit()); ++i) engine->RunFrames(1);
    ready = RoleManager::Instance() && RoleManager::Instance()->IsInit();
    surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    sdl = SDL_CreateSoftwareRenderer(surface);
    renderer = std::make_unique<Renderer>(*engine, sdl, kDesignW, kDesignH);
  }
  ~Battle() {
    renderer.reset();
    game.Shutdown();
    if (sdl) SDL_DestroyRenderer(sdl);
    if (surface) SDL_FreeSurface(surface);
  }

  // Idle monsters in a grid across the corridor ahead of the role: a kinematic body, a solid
  // circle on the monster layer, the actor's collider and life; registered, never moving.
  void AddStandIns() {
    const int layer = engine->Layers().Index("Monster");
    for (int i = 0; i < kStandIns; ++i) {
      SceneObject& o = engine->CreateObject("StandIn");
      o.SetLayer(layer);
      o.SetPosition({-4.0f + static_cast<float>(i % 10) * 0.9f, 4.0f + static_cast<float>(i / 10) * 1.5f});
      o.AddComponent<Rigidbody>().SetType(BodyType::Kinematic);
      o.AddComponent<CircleCollider>().SetRadius(0.4f);
      o.AddComponent<ActorCollider>();
      o.AddComponent<ActorAttribute>().Init(1000000, 1);
      auto& actor = o.AddComponent<ActorBase>();
      actor.ActorType = ActorBase::Type::Monster;
      actor.ActorCamp = ActorBase::Camp::Enemy;
      actor.InitActorComponent();
      actor.SetState(ActorBase::State::Idle);
    }
  }
};

double P99(std::vector<double>& ms) {
  std::sort(ms.begin(), ms.end());
  return ms[static_cast<size_t>(static_cast<double>(ms.size() - 1) * 0.99)];
}

void BM_BattleFrame(benchmark::State& state) {
  Battle battle;
  if (!battle.ready) {
    state.SkipWithError(("no battle with a role under " + bench::Resources().string() + " (build the game first)").c_str());
    return;
  }
  battle.AddStandIns();
  for (int i = 0; i < 120; ++i) {
    battle.engine->Frame();
    battle.renderer->RenderFrame();
  }
  using Clock = std::chrono::steady_clock;
  std::vector<double> sim, draw;
  sim.reserve(kFrames);
  draw.reserve(kFrames);
  // The first pass is the role's first climb through the stand-ins (first contacts grow their
  // buffers); the later ones are steady.
  int64_t firstPass = 0, allocations = 0;
  int pass = 0;
  for (auto _ : state) {
    sim.clear();
    draw.clear();
    const int64_t before = bench::AllocationCount();
    for (int i = 0; i < kFrames; ++i) {
      const auto t0 = Clock::now();
      battle.engine->Frame();
      const auto t1 = Clock::now();
      battle.renderer->RenderFrame();
      const auto t2 = Clock::now();
      sim.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
      draw.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
    }
    const int64_t made = bench::AllocationCount() - before;
    if (pass++ == 0) {
      firstPass = made;
    } else {
      allocations += made;
    }
  }
  const double steadyFrames = static_cast<double>(state.iterations() - 1) * kFrames;
  state.counters["sim_p99_budget"] = P99(sim) / kBudgetMs;
  state.counters["draw_p99_budget"] = P99(draw) / kBudgetMs;
  state.counters["sim_p99_ms"] = P99(sim);
  state.counters["draw_p99_ms"] = P99(draw);
  state.counters["allocs_first_pass"] = static_cast<double>(firstPass);
  state.counters["allocs_per_frame"] = steadyFrames > 0 ? static_cast<double>(allocations) / steadyFrames : 0;
  state.counters["drawItems"] = battle.renderer->LastFrame().items;
}
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace sw
