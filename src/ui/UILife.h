#pragma once
#include <functional>
#include <vector>

#include "platform/core/ReflectFwd.h"
#include "platform/scene/ObjectRef.h"
#include "platform/scene/Routine.h"
#include "ui/UIHubPanel.h"

namespace sw {
class DropHeart;
class ZKEventArg;
}  // namespace sw
class UIAdsNode;
class ZKButton;

// The life-refill panel: its free button (or, once the other upgrade was taken, its ad) drops
// a heart for each point of life missing, out of `_dropTran`, 0.5 s after the tap and then one
// every 0.2 s. It opens only while life is missing at the hub's start and until it is used.
// Hearts not yet collected when the role walks into battle are granted then, once.
// Template settings: those of UIHubPanel, _btnLife, _ads, _dropTran.
class UILife : public UIHubPanel {
 public:
  sw::Ref<ZKButton> _btnLife;
  sw::Ref<UIAdsNode> _ads;
  sw::ObjectRef _dropTran;
  // Optional: run when the panel is used.
  std::function<void()> ActionUse;

  static constexpr float kFirstDropDelay = 0.5f;
  static constexpr float kDropInterval = 0.2f;

  static void Reflect(sw::TypeBuilder<UILife>& t);

  bool IsUse() const { return _isUse; }
  // Whether no life was missing when the hub started; read once.
  bool IsFullHP() const { return _isFullHP; }
  // Hearts of the refill not yet granted: those still to drop and those not yet collected.
  int HeartsOwed() const;

  void PlayShow() override;
  void PlayHide() override;
  // From now on the refill is offered for an ad only.
  void UpdateForUse();
  // What the free button and a watched ad do: the heart drop.
  void StartDrop();

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  sw::Routine LifeStart();
  sw::Routine DropHearts(int number);
  void OnBattleEnter(const sw::ZKEventArg& arg);
  bool IsHeartPending(const sw::Ref<sw::DropHeart>& heart) const;

  bool _isUse = false;
  bool _isFullHP = false;
  bool _dropping = false;
  int _heartsToDrop = 0;
  std::vector<sw::Ref<sw::DropHeart>> _hearts;  // dropped, maybe not yet collected
  sw::RoutineId _dropRoutine = 0;
  int _stateWriter = 0;
};
