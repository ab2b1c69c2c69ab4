// 300 effects alive at once from the effect manager's pools, against 300 plain sprites: the CPU of
// one frame (every update, then gathering and building the draw list) and, once the pools are
// warm, the heap allocations per frame. The camera shows nothing and the target is 8 x 8
// pixels, so SDL's own drawing is left out, as in BM_RenderSubmitOnly.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchAllocations.h"
#include "BenchResources.h"
#include "app/GameWiring.h"
#include "fx/EffectManager.h"
#include "platform/core/Random.h"
#include "platform/device/PrefStore.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Engine.h"
#include "shell/GGameConfig.h"
#include "userdata/GUserData.h"

namespace sw {
namespace {

constexpr int kAlive = 300;
constexpr int kDesignW = 1080, kDesignH = 1920;

// A headless game with its player data ready and an invisible camera over a tiny target.
struct World {
  std::filesystem::path data = std::filesystem::temp_directory_path() / "spinward-effect-bench";
  std::unique_ptr<Engine> engine;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* sdl = nullptr;
  std::unique_ptr<Renderer> renderer;
  bool ready = false;

  World() {
    std::filesystem::remove_all(data);
    WireGame();
    engine = std::make_unique<Engine>(EngineOptions{true, bench::Resources()});
    engine->SetPrefs(std::make_unique<PrefStore>(data));
    engine->Scenes().CreateScene("Bench");
    GGameConfig::Instance().AudioPath = "Audio/none";
    GUserData* hub = GUserData::Instance();
    for (int i = 0; i < 60 && hub && !hub->IsInit(); ++i) engine->RunFrames(1);
    ready = hub && hub->IsInit();
    engine->CreateObject("Camera").AddComponent<Camera>().viewportSize = {0, 0};
    surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    sdl = SDL_CreateSoftwareRenderer(surface);
    renderer = std::make_unique<Renderer>(*engine, sdl, kDesignW, kDesignH);
  }
  ~World() {
    renderer.reset();
    engine.reset();
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
    std::filesystem::remove_all(data);
  }
  void Frame() {
    engine->Frame();
    renderer->RenderFrame();
  }
};

constexpr GTable::EffectID kIds[] = {
    GTable::EffectID::Hit_Wave_1,   GTable::EffectID::Hit_Boom_1,   GTable::EffectID::Disappear1,
    GTable::EffectID::Hit_Boom_2,   GTable::EffectID::Landing_1,    GTable::EffectID::Boom_3,
    GTable::EffectID::Boom_Hua_101, GTable::EffectID::Boom_Hua_102, GTable::EffectID::Boom_Hua_103,
    GTable::EffectID::Boom_4,       GTable::EffectID::BoomShow,     GTable::EffectID::Boom_5,
    GTable::EffectID::SkillCDEnd};

// Every slot holds a playing effect: one that has ended is replaced at once by the same kind,
// as a battle keeps asking for hits and puffs.
void BM_EffectsAlive(benchmark::State& state) {
  World world;
  if (!world.ready) {
    state.SkipWithError(("no game resources under " + bench::Resources().string() + " (build the game first)").c_str());
    return;
  }
  EffectManager& effects = world.engine->CreateObject("EffectManager").AddComponent<EffectManager>();
  Random rng(7);
  struct Slot {
    GTable::EffectID id;
    Vec2 at;
    EffectBase* effect = nullptr;
  };
  std::vector<Slot> slots;
  for (int i = 0; i < kAlive; ++i) {
    slots.push_back({kIds[i % 13], {rng.Range(-5.0f, 5.0f), rng.Range(-9.0f, 9.0f)}});
  }
  auto refill = [&] {
    for (Slot& s : slots) {
      if (!s.effect || !s.effect->IsPlaying()) s.effect = effects.AddEffect(s.id, s.at);
    }
  };
  // Warm: the pools reach the size the turnover needs.
  for (int i = 0; i < 240; ++i) {
    refill();
    world.Frame();
  }
  const int64_t before = bench::AllocationCount();
  for (auto _ : state) {
    refill();
    world.Frame();
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
  state.counters["effects"] = kAlive;
  state.counters["drawItems"] = world.renderer->LastFrame().items;
}
BENCHMARK(BM_EffectsAlive)->Unit(benchmark::kMicrosecond);

// Baseline: 300 plain sprites in the same world.
void BM_EffectsBaselineSprites(benchmark::State& state) {
  World world;
  if (!world.ready) {
    state.SkipWithError(("no game resources under " + bench::Resources().string() + " (build the game first)").c_str());
    return;
  }
  Random rng(7);
  for (int i = 0; i < kAlive; ++i) {
    SceneObject& o = world.engine->CreateObject("Sprite");
    o.SetLocalPosition({rng.Range(-5.0f, 5.0f), rng.Range(-9.0f, 9.0f)});
    o.AddComponent<SpriteRenderer>().SetSprite("fx_burst");
  }
  for (int i = 0; i < 10; ++i) world.Frame();
  for (auto _ : state) world.Frame();
  state.counters["drawItems"] = world.renderer->LastFrame().items;
}
BENCHMARK(BM_EffectsBaselineSprites)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sw
