#pragma once
#include <functional>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

namespace sw {

// The boot scene's one component. When the scene starts, its routine brings up the app-wide
// services, waits for the player data, starts the hub music and, 2 s of engine time later,
// switches to the target scene ("MainScene" unless the command line asked for another).
class LogoScene : public Component {
 public:
  // The units the boot reaches but the shell does not know. Each fills its part from its own
  // source when linked (GUserData: StartUserData and IsUserDataInit; PXSDK: StartSdk;
  // GUserAudio: PlayHubBgm, which plays BGM_MAIN with replace). Unset parts are skipped; with
  // no player data hub linked there is nothing to wait for.
  struct Hooks {
    std::function<void()> StartUserData;   // GUserData.Instance.Initial()
    std::function<bool()> IsUserDataInit;  // GUserData.IsInit
    std::function<void()> StartSdk;        // PXSDK.Instance.Initial()
    std::function<void()> StartRun;        // once the player data is ready: how the run begins
    std::function<void()> PlayHubBgm;      // GUserAudio.PlayBgm(BGM_MAIN, true)
  };
  static Hooks& BootHooks();

  // The scene the boot switches to; "MainScene" until changed.
  static std::string& TargetScene();

  // Seconds between the music and the switch.
  static constexpr double kHubDelay = 2.0;

 protected:
  void OnStart() override;

 private:
  Routine Boot();
};

}  // namespace sw
