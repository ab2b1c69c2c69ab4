/*
 * Switches scenes behind a cover scene, one stage at a time. LoadSceneAsync loads the cover;
 * LoadingInEnd then starts the routine that unloads the old scene, clears shared state and loads
 * the next one. LoadingOutEnd starts the routine that unloads the cover and ends the switch.
 * stage_ makes each signal count only when it is due, and _is_in_load blocks a second switch
 * meanwhile.
 */
#include "shell/GSceneManager.h"

#include <nlohmann/json.hpp>

#include "platform/render/ClipCache.h"
#include "platform/core/Log.h"
#include "platform/render/ClipPlayer.h"
#include "shell/GEventManager.h"
#include "shell/GSceneKey.h"
#include "shell/GSpriteAtlas.h"
#include "shell/ZKSingletonLifetime.h"

namespace sw {

GSceneManager::Hooks& GSceneManager::SwitchHooks() {
  static Hooks hooks;
  return hooks;
}

void GSceneManager::TraceStage(std::string_view stage) const {
  GetEngine().GetTrace().Write("scene", {{"stage", stage}, {"from", _current_scene}, {"to", _next_scene},
                                           {"boss", IsLoadForBoss}});
}

void GSceneManager::LoadSceneAsync(std::string_view _name, bool _isForBoss) {
  // A request during a switch is dropped, not queued.
  if (_is_in_load) return;
  IsLoadForBoss = _isForBoss;
  // Taken now, because this name is what DoUnLoadPreSceneAsync unloads later.
  _current_scene = CurrentScene();
  _next_scene = std::string(_name);
  _is_in_load = true;
  stage_ = Stage::WaitCover;
  TraceStage("switch");
  GetEngine().Scenes().LoadAsync(GSceneKey::TransitionScene, LoadMode::Additive);
}

void GSceneManager::LoadingInEnd() {
  // A repeated or early signal is ignored, so the unload routine starts once per switch.
  if (stage_ != Stage::WaitCover) return;
  stage_ = Stage::Loading;
  TraceStage("cover_shown");
  StartRoutine(DoUnLoadPreSceneAsync());
}

void GSceneManager::LoadingOutEnd() {
  if (stage_ != Stage::WaitReveal) return;
  stage_ = Stage::Closing;
  TraceStage("reveal_done");
  StartRoutine(DoUnLoadLoadingSceneAsync());
}

Routine GSceneManager::DoUnLoadPreSceneAsync() {
  Engine& engine = GetEngine();
  std::shared_ptr<SceneOperation> unload = engine.Scenes().UnloadAsync(_current_scene);
  // Polled: g++ 12 frees a WaitUntil temporary holding a capturing lambda twice.
  while (!unload->IsDone()) co_await NextFrame{};
  TraceStage("previous_unloaded");

  // Must run between the two scenes: earlier, old objects could still use what is cleared; later,
  // the new scene's listeners would be wiped.
  Clear();
  TraceStage("cleared");

  std::shared_ptr<SceneOperation> load = engine.Scenes().LoadAsync(_next_scene, LoadMode::Additive);
  for (;;) {
    float p = load->Progress();
    // Past 0.9 counts as finished. Progress of 0.3, 0.9 and 1 is passed on as 0.3, 0.9 and then
    // the final 1 below.
    if (p > 0.9f) break;
    if (OnPercentComplete) OnPercentComplete(p);
    co_await NextFrame{};
  }
  if (OnPercentComplete) OnPercentComplete(1);
  if (load->Failed()) {
    // The engine has logged the file and the place; an empty world is no place to go on in.
    _loadFailure = load->Error();
    if (_loadFailure.empty()) {
      _loadFailure = "Scenes/" + _next_scene + ".json: /: did not load";
      Log::Error("scene \"" + _next_scene + "\" failed to load: " + _loadFailure);
    }
    ZKSingletonLifetime::AtEngineEnd([] { _loadFailure.clear(); });
    TraceStage("failed");
    engine.RequestQuit();
    // Leaves _is_in_load set, so no other switch starts while the engine quits.
    co_return;
  }
  TraceStage("next_loaded");

  co_await WaitSeconds{0.1};
  engine.Scenes().SetActive(_next_scene);
  TraceStage("next_active");
  co_await WaitSeconds{0.1};

  // Set before the action runs, so that a LoadingOutEnd called from inside it is accepted.
  stage_ = Stage::WaitReveal;
  TraceStage("reveal");
  if (NextLoadingAction) NextLoadingAction();
}

Routine GSceneManager::DoUnLoadLoadingSceneAsync() {
  std::shared_ptr<SceneOperation> unload = GetEngine().Scenes().UnloadAsync(GSceneKey::TransitionScene);
  while (!unload->IsDone()) co_await NextFrame{};
  // Reset before the end action, which may therefore start the next switch itself.
  _is_in_load = false;
  stage_ = Stage::Idle;
  TraceStage("end");
  if (SceneSwitchEndAction) SceneSwitchEndAction();
}

void GSceneManager::Clear() {
  Hooks& hooks = SwitchHooks();
  if (hooks.ClearActor) hooks.ClearActor();
  GEventManager::Instance().ClearAllEvent();
  if (GSpriteAtlas* atlas = GSpriteAtlas::Instance()) atlas->Clear();
  // What no scene refers to any more: the old scene is gone and the new one reads its own again.
  GetEngine().Templates().ClearCache();
  GetEngine().Clips().Clear();
  // Comes after the bus was emptied, so listeners added by this hook survive into the new scene.
  if (hooks.AddEvent) hooks.AddEvent();
}

// Bypasses the cover and the stages: no clearing, no progress and no end action.
void GSceneManager::LoadMainScene() { GetEngine().Scenes().LoadAsync(GSceneKey::MainScene, LoadMode::Single); }

// Tells the target of the latest switch, also after that switch has ended.
bool GSceneManager::IsNextSceneBattle() const { return _next_scene == GSceneKey::BattleScene; }

std::string GSceneManager::CurrentScene() const {
  Scene* active = GetEngine().Scenes().Active();
  // Without an active scene the name is empty.
  return active ? active->Name() : std::string();
}

bool GSceneManager::IsCurrentScene(std::string_view _name) const { return CurrentScene() == _name; }

bool GSceneManager::IsInBattle() const { return IsCurrentScene(GSceneKey::BattleScene); }

}  // namespace sw
