#pragma once
#include <functional>
#include <string>

#include "platform/core/ReflectFwd.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"

class ZKButton;
class ZKText;

// A "watch an ad" button for a reward. It takes presses only while a rewarded ad is ready and
// shows its loading marker otherwise, re-checking when enabled and when an ad finishes loading.
// A press reports "ads_show" with AdsPlace and shows the ad; a completed ad re-checks, pays
// ActionWatched and counts toward the Ads unlock; every completion reports "ads_show_result".
class UIAdsNode : public sw::Component {
 public:
  std::string AdsPlace;  // the placement's name in analytics
  sw::Ref<ZKButton> _btn;
  sw::Ref<ZKText> _text;
  sw::ObjectRef _node_loading;
  // Optional: false vetoes the ad (the press then does nothing and reports nothing).
  std::function<bool()> FuncIsShowAds;
  // Optional: the owner's reward.
  std::function<void()> ActionWatched;

  static void Reflect(sw::TypeBuilder<UIAdsNode>& t);

  ZKText* Text() const { return _text.Get(); }
  void CheckState();
  void ShowAds();
  // What a press does: the ad unless the owner vetoes it.
  void OnClick();
  bool IsShow() const;
  void SetShow(bool show);
  void EnableClick(bool enable);

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  static void Finish(UIAdsNode* node, const std::string& place, bool success);

  bool _enabledOnce = false;
};
