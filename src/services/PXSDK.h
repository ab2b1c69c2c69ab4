#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "platform/device/Device.h"
#include "platform/core/Math.h"
#include "platform/scene/Routine.h"
#include "services/PXAds.h"
#include "services/PXReport.h"
#include "shell/ZKSingletonMono.h"

namespace sw {

// The app-wide facade through which the game reaches everything outside itself: local data,
// the safe area, ads, analytics, vibration and the leaderboard. Ads and analytics start once the
// device first reports internet reachability.
class PXSDK : public ZKSingletonMono<PXSDK> {
 public:
  // Which ad provider the next services object builds: "none" (the default) or "demo".
  static void SetProviderName(std::string name);
  static const std::string& ProviderName();

  // Player settings the services read. Unset parts fall back to the settings' defaults.
  struct PlayerSettings {
    std::function<bool()> IsVibration;           // GUserCommon.IsVibration; default on
    std::function<SystemLanguage()> Language;    // the player's language; default the device's
  };
  static PlayerSettings& Settings();
  static bool IsVibrationOn();
  static SystemLanguage TextLanguage();

  PXSDK();

  PXAds ADS;
  PXReport Report;

  // The preference store, through ZKPrefsX; the player data passes already encoded text.
  void SaveLocalData(std::string_view _key, std::string_view _data);
  std::string GetLocalData(std::string_view _key);

  // The safe area as anchor fractions of the screen, y up (0, 0 bottom-left). Read once and kept;
  // while the screen reports no size the whole screen is answered and nothing is kept.
  Vec2 GetSafeAreaAnchorMin();
  Vec2 GetSafeAreaAnchorMax();

  // Logs "震动~" when the vibration setting is on; the device does not vibrate.
  void Vibration();
  void SetRankScore(int _score);
  void ShowRank();

  // True once ads and analytics have been started.
  bool IsServicesStarted() const { return _isServicesStarted; }

 protected:
  void OnStart() override;
  void OnUpdate(float dt) override;

 private:
  Routine StartServices();
  bool ReadSafeArea();

  bool _is_init_safearea = false;
  Vec2 _sf_anchor_min{0, 0};
  Vec2 _sf_anchor_max{1, 1};
  bool _isServicesStarted = false;
};

}  // namespace sw
