/*
 * Runs the boot as one routine that yields frame by frame until the player data is ready, traces
 * its steps and ends by handing over to GSceneManager.
 */
#include "shell/LogoScene.h"

#include <nlohmann/json.hpp>

#include "platform/core/ComponentRegistry.h"
#include "platform/scene/Engine.h"
#include "shell/GSceneKey.h"
#include "shell/GSceneManager.h"

namespace sw {

// Built on first use, so other units can fill it from their own static initializers whatever order
// those run in.
LogoScene::Hooks& LogoScene::BootHooks() {
  static Hooks hooks;
  return hooks;
}

std::string& LogoScene::TargetScene() {
  static std::string target(GSceneKey::MainScene);
  return target;
}

void LogoScene::OnStart() { StartRoutine(Boot()); }

Routine LogoScene::Boot() {
  Trace& trace = GetEngine().GetTrace();
  const Hooks& hooks = BootHooks();
  trace.Write("boot", {{"step", "start"}});
  if (hooks.StartUserData) hooks.StartUserData();
  if (hooks.StartSdk) hooks.StartSdk();

  while (hooks.IsUserDataInit && !hooks.IsUserDataInit()) co_await NextFrame{};
  trace.Write("boot", {{"step", "ready"}});
  if (hooks.StartRun) hooks.StartRun();

  if (hooks.PlayHubBgm) hooks.PlayHubBgm();
  trace.Write("boot", {{"step", "music"}});

  co_await WaitSeconds{kHubDelay};
  GSceneManager::Instance()->LoadSceneAsync(TargetScene(), false);
}

SW_REGISTER_COMPONENT(LogoScene);

}  // namespace sw
