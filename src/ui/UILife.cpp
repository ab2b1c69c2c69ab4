/*
 * Pays back the life a role is missing by dropping hearts in the hub. StartDrop measures the loss,
 * closes the panel and starts DropHearts, which spawns the hearts one at a time. _heartsToDrop
 * counts those still to spawn and _hearts keeps those already out; together they make up
 * HeartsOwed. Entering battle stops the drop and adds whatever is still owed straight to the
 * role's life.
 */
#include "ui/UILife.h"

#include <nlohmann/json.hpp>

#include "pickup/DropHeart.h"
#include "pickup/DropManager.h"
#include "platform/core/Reflect.h"
#include "platform/render/ClipPlayer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "shell/GEventKey.h"
#include "shell/GEventManager.h"
#include "ui/UIAdsNode.h"
#include "ui/ZKButton.h"
#include "ui/ZKText.h"
#include "userdata/GUserData.h"

SW_REGISTER_COMPONENT(UILife);

namespace {
GUserData* ReadyData() {
  GUserData* data = GUserData::Running();
  return data && data->IsInit() ? data : nullptr;
}
}  // namespace

void UILife::Reflect(sw::TypeBuilder<UILife>& t) {
  UIHubPanel::Reflect(t);
  t.Field("_btnLife", &UILife::_btnLife).Field("_ads", &UILife::_ads).Field("_dropTran", &UILife::_dropTran);
}

void UILife::OnCreate() {
  _stateWriter = GetEngine().AddStateWriter([this](nlohmann::json& fields) {
    fields["upgrades"]["life"] = {{"used", _isUse}, {"owed", HeartsOwed()}};
  });
  sw::GEventManager::Instance().AddAction(sw::GEventKey::BATTLE_ENTER, sw::ZKAction(this, &UILife::OnBattleEnter));
}

void UILife::OnDestroy() {
  GetEngine().RemoveStateWriter(_stateWriter);
  _stateWriter = 0;
}

void UILife::OnStart() {
  _isUse = false;
  if (ZKButton* button = _btnLife.Get()) {
    button->ActionClick = [this] { StartDrop(); };
    button->SetShow(true);
  }
  if (UIAdsNode* ads = _ads.Get()) {
    ads->ActionWatched = [this] { StartDrop(); };
    // An ad watched with no life missing would pay nothing (a role change can refill the
    // maximum): the button then keeps the ad for later.
    ads->FuncIsShowAds = [] {
      GUserData* data = ReadyData();
      return data && data->DRole().HPLoss() > 0;
    };
    ads->SetShow(false);
  }
  StartRoutine(LifeStart());
}

sw::Routine UILife::LifeStart() {
  co_await sw::WaitUntil{[] { return ReadyData() != nullptr; }};
  // Read once per start: a role at full life at this moment keeps the panel shut, even if it loses
  // life afterwards.
  _isFullHP = ReadyData()->DRole().HPLoss() <= 0;
}

void UILife::PlayShow() {
  if (!_isFullHP && !_isUse) UIHubPanel::PlayShow();
}

void UILife::PlayHide() {
  if (!_isFullHP && !_isUse) UIHubPanel::PlayHide();
}

void UILife::UpdateForUse() {
  if (ZKButton* button = _btnLife.Get()) button->SetShow(false);
  if (UIAdsNode* ads = _ads.Get()) ads->SetShow(true);
}

void UILife::StartDrop() {
  GUserData* data = ReadyData();
  // Refuses a second tap or ad while hearts are still being spawned, which would count the same
  // loss twice.
  if (!data || _dropping) return;
  const int number = data->DRole().HPLoss();
  if (number <= 0) return;
  // PlayHide does nothing on a used panel, so it has to come before _isUse is set.
  PlayHide();
  if (ActionUse) ActionUse();
  _isUse = true;
  _dropping = true;
  // Set before the routine starts, so the debt already stands during the first delay: a loss of 3
  // owes 3 at once.
  _heartsToDrop = number;
  _hearts.clear();
  _hearts.reserve(static_cast<size_t>(number));
  _dropRoutine = StartRoutine(DropHearts(number));
}

sw::Routine UILife::DropHearts(int number) {
  co_await sw::WaitSeconds{kFirstDropDelay};
  for (int i = 0; i < number; ++i) {
    sw::DropManager* drops = sw::DropManager::Instance();
    const sw::SceneObject* from = _dropTran.Get();
    const sw::Vec2 at = from ? from->Position() : Object().Position();
    sw::DropBase* drop = drops ? drops->AddDrop(GTable::DropID::Heart, sw::Vec3(at)) : nullptr;
    // This heart leaves the unspawned count here and then either joins _hearts or is paid as life
    // below, so it is owed only once.
    --_heartsToDrop;
    if (auto* heart = sw::ComponentCast<sw::DropHeart>(drop)) {
      _hearts.emplace_back(heart);
    } else if (GUserData* data = ReadyData()) {
      // No heart could be made (no drop manager, broken content): the life is still the
      // player's.
      data->DRole().HPAdd(1);
    }
    co_await sw::WaitSeconds{kDropInterval};
  }
  _dropping = false;
}

bool UILife::IsHeartPending(const sw::Ref<sw::DropHeart>& heart) const {
  const sw::DropHeart* h = heart.Get();
  // A heart that is gone or inactive counts as settled.
  return h && h->Object().ActiveSelf();
}

int UILife::HeartsOwed() const {
  int owed = _heartsToDrop;
  // With 5 lost, 2 spawned and 1 of those collected, this gives 3 + 1 = 4.
  for (const auto& heart : _hearts) owed += IsHeartPending(heart) ? 1 : 0;
  return owed;
}

void UILife::OnBattleEnter(const sw::ZKEventArg&) {
  // Must be read first, since the steps below clear both parts of the sum.
  const int owed = HeartsOwed();
  // Stopped before the hearts are put away, so no further one spawns after the count was taken.
  if (_dropRoutine != 0) StopRoutine(_dropRoutine);
  _dropRoutine = 0;
  _dropping = false;
  _heartsToDrop = 0;
  // Hearts still lying or flying go back to their pool, so none is collected a second time
  // while the transition covers the hub.
  for (const auto& ref : _hearts) {
    if (!IsHeartPending(ref)) continue;
    sw::DropHeart* heart = ref.Get();
    if (heart->ActionEnd) {
      heart->ActionEnd(heart);
    } else {
      heart->Reset();
    }
  }
  _hearts.clear();
  if (owed > 0) {
    if (GUserData* data = ReadyData()) data->DRole().HPAdd(owed);
  }
}
