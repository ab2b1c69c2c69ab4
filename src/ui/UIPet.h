#pragma once
#include <functional>
#include <string>

#include "platform/core/ReflectFwd.h"
#include "platform/scene/ObjectRef.h"
#include "ui/UIHubPanel.h"

class UIAdsNode;

// A pet building's panel: its ad button, labelled "take pet along", pays ActionCall once the
// rewarded ad has been watched to the end.
// Template settings: the panel's (_node, _animation, _aniShow, _aniHide), _ads, _adsPlace.
class UIPet : public UIHubPanel {
 public:
  // The ad button's label.
  static constexpr const char* kTakeAlongKey = "pet_take_along";
  static constexpr int kTakeAlongFontSize = 34;

  sw::Ref<UIAdsNode> _ads;
  // The ad button's placement, one per building ("pet_1", "pet_2").
  std::string _adsPlace;
  // Set by the building: what a watched ad does.
  std::function<void()> ActionCall;

  static void Reflect(sw::TypeBuilder<UIPet>& t);

 protected:
  void OnEnable() override;

 private:
  bool _wired = false;
};
