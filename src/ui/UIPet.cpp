/*
 * Connects the ad button to the building's callback on the first enable; later enables run only
 * the base panel's part.
 */
#include "ui/UIPet.h"

#include "platform/core/Reflect.h"
#include "platform/render/ClipPlayer.h"
#include "ui/UIAdsNode.h"
#include "ui/ZKText.h"

SW_REGISTER_COMPONENT(UIPet);

void UIPet::Reflect(sw::TypeBuilder<UIPet>& t) {
  UIHubPanel::Reflect(t);
  t.Field("_ads", &UIPet::_ads).Field("_adsPlace", &UIPet::_adsPlace);
}

void UIPet::OnEnable() {
  UIHubPanel::OnEnable();
  if (_wired) return;
  // Set before the null test, so a panel without an ad button is not tried again.
  _wired = true;
  UIAdsNode* ads = _ads.Get();
  if (!ads) return;
  if (!_adsPlace.empty()) ads->AdsPlace = _adsPlace;
  // ActionCall is read when the ad ends, so the building may set it after this wiring.
  ads->ActionWatched = [this] {
    if (ActionCall) ActionCall();
  };
  if (ZKText* text = ads->Text()) {
    // Longer than the button's usual "watch" label: smaller, so every language fits on it.
    text->SetFontSize(kTakeAlongFontSize);
    text->SetTextLanguage(kTakeAlongKey);
  }
}
