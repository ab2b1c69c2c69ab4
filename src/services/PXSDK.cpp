/*
 * Joins the game to its services: local data goes to the preference store, the safe area comes
 * from the device, while vibration and ranking only write log lines. The boot hook fetches the
 * singleton and calls Initial on it. OnStart launches a routine that checks for the network once a
 * frame, then starts ads before analytics. OnUpdate drives the ad provider even before that start.
 */
#include "services/PXSDK.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "shell/LogoScene.h"
#include "shell/ZKPrefsX.h"

namespace sw {
namespace {

std::string& ProviderNameSetting() {
  static std::string name = "none";
  return name;
}

// The boot brings the services up through its hook.
const bool kBootHook = [] {
  // Static initialization only stores this hook; the instance is looked up when the boot calls it,
  // and a null one is skipped.
  LogoScene::BootHooks().StartSdk = [] {
    if (PXSDK* sdk = PXSDK::Instance()) sdk->Initial();
  };
  return true;
}();

}  // namespace

void PXSDK::SetProviderName(std::string name) { ProviderNameSetting() = std::move(name); }
const std::string& PXSDK::ProviderName() { return ProviderNameSetting(); }

PXSDK::PlayerSettings& PXSDK::Settings() {
  static PlayerSettings settings;
  return settings;
}

bool PXSDK::IsVibrationOn() {
  const auto& f = Settings().IsVibration;
  return f ? f() : true;
}

SystemLanguage PXSDK::TextLanguage() {
  const auto& f = Settings().Language;
  return f ? f() : Device::Language();
}

// The provider is chosen once, here, so a later SetProviderName does not change this object.
PXSDK::PXSDK() : ADS(AdProvider::Create(ProviderName())) {}

void PXSDK::SaveLocalData(std::string_view _key, std::string_view _data) { ZKPrefsX::SetString(_key, _data); }

std::string PXSDK::GetLocalData(std::string_view _key) { return ZKPrefsX::GetString(_key, ""); }

bool PXSDK::ReadSafeArea() {
  if (_is_init_safearea) return true;
  const float w = static_cast<float>(Device::ScreenWidth());
  const float h = static_cast<float>(Device::ScreenHeight());
  if (w <= 0 || h <= 0) return false;
  // The device's rectangle has its origin at the top-left with y down; anchors count from the
  // bottom with y up.
  const PixelRect area = Device::SafeArea();
  // On a 1000 by 2000 screen with an area at y 100 and height 1850, min y is (2000 - 1950) / 2000
  // = 0.025 and max y is (2000 - 100) / 2000 = 0.95.
  _sf_anchor_min = {area.x / w, (h - static_cast<float>(area.y + area.h)) / h};
  _sf_anchor_max = {(area.x + area.w) / w, (h - static_cast<float>(area.y)) / h};
  _is_init_safearea = true;
  return true;
}

Vec2 PXSDK::GetSafeAreaAnchorMin() { return ReadSafeArea() ? _sf_anchor_min : Vec2{0, 0}; }

Vec2 PXSDK::GetSafeAreaAnchorMax() { return ReadSafeArea() ? _sf_anchor_max : Vec2{1, 1}; }

void PXSDK::Vibration() {
  if (IsVibrationOn()) Log::Info("震动~");
}

void PXSDK::SetRankScore(int _score) { Log::Info("上报排行榜分数:" + std::to_string(_score)); }

void PXSDK::ShowRank() { Log::Info("显示排行榜~"); }

void PXSDK::OnStart() { StartRoutine(StartServices()); }

void PXSDK::OnUpdate(float dt) { ADS.Network().Update(dt); }

Routine PXSDK::StartServices() {
  while (!Device::InternetReachable()) co_await NextFrame{};
  ADS.Init();
  Report.Init();
  _isServicesStarted = true;
}

SW_REGISTER_COMPONENT(PXSDK);

}  // namespace sw
