#pragma once
#include <functional>

#include "platform/core/ReflectFwd.h"
#include "platform/scene/ObjectRef.h"
#include "ui/UIHubPanel.h"

class EnhancedBall;
class UIAdsNode;
class ZKButton;

// The weapon-enhancement panel: its free button (or, once the other upgrade was taken, its ad)
// sends the ball to the role's weapon. It opens until it is used.
// Template settings: those of UIHubPanel, _btnEnhance, _ads, _ball.
class UIEnhanced : public UIHubPanel {
 public:
  sw::Ref<ZKButton> _btnEnhance;
  sw::Ref<UIAdsNode> _ads;
  sw::Ref<EnhancedBall> _ball;
  // Optional: run when the panel is used.
  std::function<void()> ActionUse;

  static void Reflect(sw::TypeBuilder<UIEnhanced>& t);

  bool IsUse() const { return _isUse; }
  void PlayShow() override;
  void PlayHide() override;
  // From now on the enhancement is offered for an ad only.
  void UpdateForUse();
  // What the free button and a watched ad do: the ball's flight. Once per hub visit.
  void DoUse();

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  bool _isUse = false;
  int _stateWriter = 0;
};
