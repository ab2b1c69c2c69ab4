#include "app/GameWiring.h"

#include "actor/ActorManager.h"
#include "platform/device/Device.h"
#include "platform/scene/Engine.h"
#include "services/PXSDK.h"
#include "shell/GSceneManager.h"
#include "shell/LogoScene.h"
#include "tables/GTableEnums.h"
#include "userdata/GUserData.h"

namespace sw {

void WireGame() {
  LogoScene::Hooks& boot = LogoScene::BootHooks();
  boot.StartUserData = [] { GUserData::Instance()->Initial(); };
  boot.IsUserDataInit = [] {
    GUserData* hub = GUserData::Instance();
    return hub && hub->IsInit();
  };
  boot.StartSdk = [] {
    if (PXSDK* sdk = PXSDK::Instance()) sdk->Initial();
  };
  boot.PlayHubBgm = [] { GUserData::Instance()->DAudio().PlayBgm(GTable::AudioID::BGM_MAIN, true); };
  // The command line may set how the run begins; a plain start has nothing to do.
  boot.StartRun = nullptr;

  // The scene switch empties the actor registry and has it listen again after the bus is
  // cleared; it never makes a registry where there is none.
  GSceneManager::Hooks& scenes = GSceneManager::SwitchHooks();
  scenes.ClearActor = [] {
    if (ActorManager* registry = ActorManager::Existing()) registry->ClearActor();
  };
  scenes.AddEvent = [] {
    if (ActorManager* registry = ActorManager::Existing()) registry->AddEvent();
  };

  // The services never make a hub to read a setting.
  PXSDK::PlayerSettings& settings = PXSDK::Settings();
  settings.IsVibration = [] {
    GUserData* hub = GUserData::Running();
    return !hub || !hub->IsInit() || hub->DCommon().IsVibration();
  };
  settings.Language = [] {
    GUserData* hub = GUserData::Running();
    return hub && hub->IsInit() ? hub->DLanguage().AppLanguage() : Engine::Get().Device().Language();
  };
}

}  // namespace sw
