#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/scene/Routine.h"
#include "shell/ZKSingletonMono.h"

namespace sw {

class SceneOperation;

// Moves the game between its scenes through "TransitionScene", loaded on top:
//   A. LoadSceneAsync: remember where from and where to, load the transition scene.
//   B. LoadingInEnd (the cover is shown): unload the old scene, Clear(), load the next one,
//      report progress, make it active, then NextLoadingAction (the reveal).
//   C. LoadingOutEnd (the reveal is done): unload the transition scene; idle again.
// A switch asked for while one runs is dropped. Each stage writes a "scene" trace line with
// its "stage".
class GSceneManager : public ZKSingletonMono<GSceneManager> {
 public:
  // What the switch asks of units built elsewhere, between the old scene and the new one. Each
  // unit fills its part from its own source when it is linked; unset parts are skipped.
  struct Hooks {
    std::function<void()> ClearActor;  // the actor registry forgets every actor
    std::function<void()> AddEvent;    // the actor registry listens to "USER_TIME_SCALE" again
  };
  static Hooks& SwitchHooks();

  void LoadSceneAsync(std::string_view _name, bool _isForBoss);
  // Called by the transition screen once its cover is fully shown; ignored at other times.
  void LoadingInEnd();
  // Called by the transition screen once its reveal has finished; ignored at other times.
  void LoadingOutEnd();
  // Loads "MainScene" alone, without the transition.
  void LoadMainScene();
  // The clean-up between the old scene and the new one: actors, the whole bus, the sprite
  // cache, parsed templates and clips; afterwards the bus holds the actor registry's one listener.
  void Clear();

  bool IsInLoad() const { return _is_in_load; }
  bool IsNextSceneBattle() const;
  std::string CurrentScene() const;
  bool IsCurrentScene(std::string_view _name) const;
  bool IsInBattle() const;

  // Set by LoadSceneAsync; the transition screen shows its boss cover and skips its animations.
  bool IsLoadForBoss = false;
  // Installed by the transition screen: load progress 0..1, and its reveal.
  std::function<void(float)> OnPercentComplete;
  std::function<void()> NextLoadingAction;
  // Called, if set, at the very end of a switch.
  std::function<void()> SceneSwitchEndAction;

  // Why the last switch of this engine stopped: a next scene that cannot load is broken
  // content, so the switch ends there and the run is asked to stop. Empty when none did.
  static const std::string& LoadFailure() { return _loadFailure; }

 private:
  enum class Stage { Idle, WaitCover, Loading, WaitReveal, Closing };

  Routine DoUnLoadPreSceneAsync();
  Routine DoUnLoadLoadingSceneAsync();
  void TraceStage(std::string_view stage) const;

  std::string _current_scene;
  std::string _next_scene;
  bool _is_in_load = false;
  Stage stage_ = Stage::Idle;

  static inline std::string _loadFailure;
};

}  // namespace sw
