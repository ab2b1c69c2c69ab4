// The test screen's language switch in the hub as it ships: every label that shows a language key
// (buildings, panels, the HUD, the test screen's own) is set again in the new language. Each switch
// goes through the nine configured languages in turn, so every one changes every label, and is
// timed with the frame that lays the new texts out; "frame_ms" is a frame of the same hub without a
// switch, "ratio" the switch frame over it. A first round of nine switches, untimed, fills the
// glyph caches. Target: a switch under 30 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "BenchGame.h"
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
  const auto& languages = GGameConfig::Instance().Languages;
  GUserLanguage& language = GUserData::Instance()->DLanguage();
  size_t next = 0;
  auto switchOnce = [&] {
    language.TestSetLanguage(languages[next].Language);
    next = (next + 1) % languages.size();
    engine.RunFrames(1);
  };
  for (size_t i = 0; i < languages.size(); ++i) switchOnce();

  double switchMs = 0, frameMs = 0, worst = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    switchOnce();
    auto t1 = std::chrono::steady_clock::now();
    engine.RunFrames(1);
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
  state.counters["frame_ms"] = frameMs / n;
  state.counters["ratio"] = switchMs / std::max(frameMs, 1e-9);
  game.Shutdown();
}

BENCHMARK(BM_SettingsLanguageSwitch)->Unit(benchmark::kMillisecond)->Iterations(90);

}  // namespace
}  // namespace sw
