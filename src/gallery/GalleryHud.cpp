/*
 * Turns single key presses into the changes and events that the battle HUD reacts to. OnUpdate
 * hands one-character keys to Press, which changes the running player data or posts on the shared
 * event bus, then writes the deed to a label. A watched ad reaches the same label through a
 * callback set in OnStart.
 */
#include "gallery/GalleryHud.h"

#include <string>

#include "platform/core/Reflect.h"
#include "shell/GEventKey.h"
#include "shell/GEventManager.h"
#include "ui/UIAdsNode.h"
#include "ui/UIBackKey.h"
#include "ui/UIBeadInfo.h"
#include "ui/ZKText.h"
#include "userdata/GUserData.h"

namespace sw::gallery {

namespace {
constexpr float kBeadTime = 8;
}  // namespace

void GalleryHudDriver::Reflect(TypeBuilder<GalleryHudDriver>& t) {
  t.Field("_lastKey", &GalleryHudDriver::_lastKey).Field("_ads", &GalleryHudDriver::_ads);
}

void GalleryHudDriver::OnStart() {
  // The HUD reads the player data; the gallery starts it.
  GUserData::Instance()->Initial();
  if (UIAdsNode* ads = _ads.Get()) {
    ads->AdsPlace = "gallery";
    // The count goes up even when there is no label to show it; the first ad reads "ad watched
    // (1)".
    ads->ActionWatched = [this] {
      ++_watched;
      if (ZKText* text = _lastKey.Get()) text->SetText("ad watched ({0})", _watched);
    };
  }
}

void GalleryHudDriver::OnUpdate(float) {
  for (const KeyEvent& key : UIBackKey::Keys(GetEngine())) {
    // The length test leaves out named keys such as "Left" and makes name[0] valid. Letters match
    // in capitals only.
    if (key.down && key.name.size() == 1) Press(key.name[0]);
  }
}

void GalleryHudDriver::Press(char key) {
  GUserData* data = GUserData::Running();
  // Keys pressed before the player data is ready are dropped, not kept for later.
  if (!data || !data->IsInit()) return;
  GEventManager& bus = GEventManager::Instance();
  const char* deed = nullptr;
  switch (key) {
    case '1':
      data->DRole().HPConsume(1);
      deed = "life down";
      break;
    case '2':
      data->DRole().HPAdd(1);
      deed = "life up";
      break;
    case '5':
    case '7':
      // Digit characters are consecutive, so '7' - '0' is 7 and both keys share this case.
      data->DRole().SetHPMax(key - '0');
      bus.PostEvent(GEventKey::ROLE_CHANGE);
      deed = key == '5' ? "max life 5" : "max life 7";
      break;
    case 'F':
      data->DBattle().AddStarFragment(1);
      deed = "a star fragment";
      break;
    case 'S':
      // The label tells the two outcomes apart, as spending fails when ConsumeStar returns false.
      deed = data->DBattle().ConsumeStar(1) ? "a star spent" : "no star to spend";
      break;
    case 'C':
      bus.PostEvent(GEventKey::COMBO_ADD, 1);
      deed = "combo add";
      break;
    case 'R':
      bus.PostEvent(GEventKey::COMBO_TIME_REDUCE);
      deed = "combo time reduce";
      break;
    case 'T':
      bus.PostEvent(GEventKey::COMBO_TIME_ADD);
      deed = "combo time add";
      break;
    case 'B':
      bus.PostEvent(GEventKey::UI_BEAD_CD_UPDATE, UIBeadInfo{GTable::BeadID::WeaponSpeedUp, 0, kBeadTime});
      deed = "bead countdown";
      break;
    case 'N':
      bus.PostEvent(GEventKey::TOPTEXT_SHOW, UITopTextStyle1Info{data->DLanguage().Text("bead_3_name"),
                                                                 data->DLanguage().Text("bead_3_desc")});
      deed = "banner style 1";
      break;
    case 'H':
      bus.PostEvent(GEventKey::TOPTEXT_HIDE);
      deed = "banner hidden";
      break;
    case 'M':
      bus.PostEvent(GEventKey::TOPTEXT_SHOW_2, data->DLanguage().Text("unlock_101_late"));
      deed = "banner style 2";
      break;
    default:
      // Returning here leaves the last deed on the label and keeps a null `deed` from SetText; a
      // new case must set `deed` before its break.
      return;
  }
  if (ZKText* text = _lastKey.Get()) text->SetText(deed);
}

SW_REGISTER_COMPONENT(GalleryHudDriver);

}  // namespace sw::gallery
