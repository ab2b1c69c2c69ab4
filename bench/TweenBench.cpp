// A frame with 1,000 running tweens (move, rotation, scale and sprite colour, 250 of each) on the
// real game clock, beside the same frame whose objects carry components that do nothing.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "BenchAllocations.h"
#include "app/GameWiring.h"
#include "fx/ActionMove.h"
#include "fx/ActionRotation.h"
#include "fx/ActionScale.h"
#include "fx/ActionSpriteColor.h"
#include "platform/core/Reflect.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Engine.h"
#include "shell/GGameConfig.h"
#include "userdata/GUserData.h"

namespace {

constexpr int kTweens = 1000;

class BenchIdle : public sw::Component {};
SW_REGISTER_COMPONENT(BenchIdle);

// The built resource folder: $SPINWARD_RESOURCES, else beside or above the benchmark program.
std::filesystem::path ResourceRoot() {
  if (const char* env = std::getenv("SPINWARD_RESOURCES")) return env;
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
  for (auto dir = exe; !dir.empty() && dir != dir.root_path(); dir = dir.parent_path()) {
    if (std::filesystem::exists(dir / "resources/Table/Language.txt")) return dir / "resources";
  }
  return exe / "resources";
}

// An engine with the player-data hub running (so tweens read the real game clock) and a
// thousand sprites, each tweened or idle.
std::unique_ptr<sw::Engine> MakeWorld(bool tweens) {
  sw::WireGame();
  auto engine = std::make_unique<sw::Engine>(sw::EngineOptions{true, ResourceRoot()});
  engine->Scenes().CreateScene("Bench");
  sw::GGameConfig::Instance().AudioPath = "Audio/none";
  GUserData::Instance();
  using M = ActionMove::ActionType;
  using R = ActionRotation::ActionType;
  using S = ActionScale::ActionType;
  using C = ActionSpriteColor::ActionType;
  for (int i = 0; i < kTweens; ++i) {
    sw::SceneObject& o = engine->CreateObject("Tweened");
    o.AddComponent<sw::SpriteRenderer>();
    const float time = 0.5f + 0.001f * static_cast<float>(i);
    if (!tweens) {
      o.AddComponent<BenchIdle>();
      continue;
    }
    switch (i % 4) {
      case 0: o.AddComponent<ActionMove>().Play(M::SINGLE, {0, 0}, {3, 4}, time, true, [] {}); break;
      case 1: o.AddComponent<ActionRotation>().Play(R::CONTINUE, 0.f, 90.f, time, false); break;
      case 2: o.AddComponent<ActionScale>().Play(S::PINGPONG, 1.f, 2.f, time, true, [] {}); break;
      case 3:
        o.AddComponent<ActionSpriteColor>().Play(C::PINGPONG, sw::Color::White(), {1, 0, 0, 0.5f}, time, true,
                                                 [] {});
        break;
    }
  }
  // Past the hub's start-up and a full pass of every tween.
  engine->RunFrames(120);
  return engine;
}

void RunFrames(benchmark::State& state, bool tweens) {
  const int64_t start = sw::bench::AllocationCount();
  auto engine = MakeWorld(tweens);
  int64_t frames = 0;
  const int64_t before = sw::bench::AllocationCount();
  for (auto _ : state) {
    engine->Frame();
    ++frames;
  }
  const int64_t allocations = sw::bench::AllocationCount() - before;
  state.counters["tweens"] = tweens ? kTweens : 0;
  // Shows that the counter counts: building the world allocates plenty.
  state.counters["setup allocs"] = static_cast<double>(before - start);
  state.counters["allocs/frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
}

void BM_TweenFrame(benchmark::State& state) { RunFrames(state, true); }
BENCHMARK(BM_TweenFrame)->Unit(benchmark::kMicrosecond);

// Baseline: the same objects and frame, with a component that does nothing in place of each tween.
void BM_TweenFrameBaseline(benchmark::State& state) { RunFrames(state, false); }
BENCHMARK(BM_TweenFrameBaseline)->Unit(benchmark::kMicrosecond);

}  // namespace
