/*
 * Runs a hub panel that grants the weapon enhancement once, by button or by watched ad. OnStart
 * ties both controls to DoUse, with the button shown and the ad hidden, and UpdateForUse swaps
 * them. DoUse sends the ball, or grants the enhancement directly when there is none, then runs
 * ActionUse and sets _isUse; from then on the panel ignores both show and hide.
 */
#include "ui/UIEnhanced.h"

#include <nlohmann/json.hpp>

#include "hub/EnhancedBall.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/render/ClipPlayer.h"
#include "platform/scene/Engine.h"
#include "ui/UIAdsNode.h"
#include "role/RoleManager.h"
#include "ui/ZKButton.h"
#include "ui/ZKText.h"
#include "userdata/GUserData.h"

SW_REGISTER_COMPONENT(UIEnhanced);

void UIEnhanced::Reflect(sw::TypeBuilder<UIEnhanced>& t) {
  UIHubPanel::Reflect(t);
  t.Field("_btnEnhance", &UIEnhanced::_btnEnhance).Field("_ads", &UIEnhanced::_ads).Field("_ball", &UIEnhanced::_ball);
}

void UIEnhanced::OnCreate() {
  _stateWriter = GetEngine().AddStateWriter([this](nlohmann::json& fields) {
    const EnhancedBall* ball = _ball.Get();
    fields["upgrades"]["enhance"] = {{"used", _isUse}, {"owed", ball && ball->IsOwed() ? 1 : 0}};
  });
}

void UIEnhanced::OnDestroy() {
  // The writer reads this panel's fields through a captured pointer, so it must not outlive the
  // panel.
  GetEngine().RemoveStateWriter(_stateWriter);
  _stateWriter = 0;
}

void UIEnhanced::OnStart() {
  _isUse = false;
  if (!_ball.Get()) sw::Log::Warning("enhancement panel '" + Object().Name() + "' has no _ball: its use enhances at once");
  if (ZKButton* button = _btnEnhance.Get()) {
    button->ActionClick = [this] { DoUse(); };
    button->SetShow(true);
  }
  if (UIAdsNode* ads = _ads.Get()) {
    ads->ActionWatched = [this] { DoUse(); };
    ads->SetShow(false);
  }
}

void UIEnhanced::PlayShow() {
  if (!_isUse) UIHubPanel::PlayShow();
}

void UIEnhanced::PlayHide() {
  if (!_isUse) UIHubPanel::PlayHide();
}

// Has to come after OnStart, which would show the button and hide the ad again.
void UIEnhanced::UpdateForUse() {
  if (ZKButton* button = _btnEnhance.Get()) button->SetShow(false);
  if (UIAdsNode* ads = _ads.Get()) ads->SetShow(true);
}

void UIEnhanced::DoUse() {
  if (_isUse) return;
  // PlayHide ignores a used panel, so it must run before _isUse is set or the panel would stay
  // open.
  PlayHide();
  if (EnhancedBall* ball = _ball.Get()) {
    ball->PlayAction();
  } else {
    // Without its ball the enhancement is still the player's.
    if (GUserData* data = GUserData::Running(); data && data->IsInit()) data->DBattle().WeaponEnhancedEnable();
    if (sw::RoleManager* roles = sw::RoleManager::Instance()) roles->EnableWeaponEnhanced();
  }
  if (ActionUse) ActionUse();
  _isUse = true;
}
