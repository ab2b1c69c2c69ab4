// The test screen's language switch in the hub as it ships: every label that shows a language key
// (buildings, panels, the HUD, the test screen's own) is set again in the new language. Each switch
// goes to the next of the nine configured languages, so every one changes every label, and is
// timed with the frame after it and that frame's drawing (which lays out and renders the new texts
// into an 8 x 8 software target); "frame_ms" is the next frame, drawn, with no switch, and "ratio"
// the switch over it. A first round of nine switches meets every text for the first time (its
// slowest is "first_round_max_ms"); the timed ones after it find them cached. Target: a switch
// under 30 ms.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "BenchGame.h"
#include "platform/core/EnumInfo.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiEventSystem.h"
#include "shell/GGameConfig.h"
#include "ui/ZKText.h"
#include "userdata/GUserData.h"

namespace sw {
namespace {

double Ms(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void BM_SettingsLanguageSwitch(benchmark::State& state) {
  bench::Game game{"spinward-language-bench", "Boot"};
  Engine& engine = *game.engine;
  engine.AddSystem<UiEventSystem>();
  if (!game.WaitForPlayerData()) {
    state.SkipWithError("the player data never came up");
    return;
  }
  engine.Scenes().LoadNow("MainScene");
  engine.RunFrames(180);
  std::vector<ZKText*> labels;
  if (Scene* hub = engine.Scenes().Active()) {
    for (SceneObject* root : hub->Roots()) root->GetComponentsInChildren<ZKText>(labels);
  }
  const size_t keyed = static_cast<size_t>(std::count_if(
      labels.begin(), labels.end(), [](const ZKText* l) { return !l->_languageKey.empty(); }));
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
  auto renderer = std::make_unique<Renderer>(engine, sdl, 1080, 1920);
  auto frame = [&] {
    engine.RunFrames(1);
    renderer->RenderFrame();
  };
  const auto& languages = GGameConfig::Instance().Languages;
  GUserLanguage& language = GUserData::Instance()->DLanguage();
  size_t next = 0;
  auto switchOnce = [&] {
    language.TestSetLanguage(languages[next].Language);
    next = (next + 1) % languages.size();
    frame();
  };
  // The first round meets every text for the first time: its slowest switch is reported apart.
  double coldWorst = 0;
  std::vector<double> cold;
  for (size_t i = 0; i < languages.size(); ++i) {
    auto t0 = std::chrono::steady_clock::now();
    switchOnce();
    cold.push_back(Ms(std::chrono::steady_clock::now() - t0));
    coldWorst = std::max(coldWorst, cold.back());
  }
  std::vector<double> sorted = cold;
  std::sort(sorted.begin(), sorted.end());

  double switchMs = 0, frameMs = 0, worst = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    switchOnce();
    auto t1 = std::chrono::steady_clock::now();
    frame();
    auto t2 = std::chrono::steady_clock::now();
    switchMs += Ms(t1 - t0);
    frameMs += Ms(t2 - t1);
    worst = std::max(worst, Ms(t1 - t0));
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["labels"] = static_cast<double>(labels.size());
  state.counters["keyed_labels"] = static_cast<double>(keyed);
  state.counters["switch_ms"] = switchMs / n;
  state.counters["switch_max_ms"] = worst;
  state.counters["first_round_max_ms"] = coldWorst;
  state.counters["first_round_median_ms"] = sorted[sorted.size() / 2];
  // The first switch into each language, in the configured order.
  for (size_t i = 0; i < cold.size(); ++i) {
    state.counters["first_" + std::string(EnumName(languages[(i) % languages.size()].Language))] = cold[i];
  }
  state.counters["frame_ms"] = frameMs / n;
  state.counters["ratio"] = switchMs / std::max(frameMs, 1e-9);
  renderer.reset();
  game.Shutdown();
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(surface);
}

BENCHMARK(BM_SettingsLanguageSwitch)->Unit(benchmark::kMillisecond)->Iterations(90);

}  // namespace
}  // namespace sw
