/*
 * Runs one bead's countdown. Init picks the icon and starts the ticking, UpdateCD sets the elapsed
 * and total seconds, and OnUpdate adds game time until the total is reached, then reports the end
 * once.
 */
#include "ui/UIBeadItem.h"

#include <algorithm>
#include <cmath>

#include "fx/UIImageAdjust.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/ui/UiImage.h"
#include "shell/GSpriteAtlas.h"
#include "tables/GTableData.h"
#include "userdata/GUserData.h"

SW_REGISTER_COMPONENT(UIBeadItem);

void UIBeadItem::Reflect(sw::TypeBuilder<UIBeadItem>& t) {
  t.Field("_icon", &UIBeadItem::_icon).Field("_cdImage", &UIBeadItem::_cdImage);
}

void UIBeadItem::Init(GTable::BeadID id) {
  ID = id;
  sw::Sprite sprite;
  GTableData* tables = GTableData::Instance();
  if (tables && tables->IsInit() && tables->DBead().Contains(id)) {
    sprite = sw::GSpriteAtlas::Instance()->Sprite(tables->DBead().Info(id).Icon);
  } else {
    sw::Log::Warning("UIBeadItem: no bead " + std::to_string(static_cast<int>(id)) + " in the bead table");
  }
  // Without its icon the slot stays empty rather than showing a blank square.
  if (sw::UIImageAdjust* icon = _icon.Get()) {
    icon->UpdateSprite(sprite);
    icon->EnableShow(static_cast<bool>(sprite));
  }
  _isAction = true;
}

void UIBeadItem::UpdateCD(float current, float total) {
  // A NaN would make the end test in OnUpdate false on every frame and the item would never
  // finish, so non-finite input becomes 0.
  _cdCurrent = std::isfinite(current) ? current : 0.f;
  _cdTotal = std::isfinite(total) ? total : 0.f;
  SetFill();
}

void UIBeadItem::SetFill() {
  if (sw::UiImage* cover = _cdImage.Get()) {
    // With 3 of 12 seconds gone the cover stands at 0.25. The test on the total also keeps the
    // division away from zero.
    cover->fillAmount = _cdTotal > 0 ? std::clamp(_cdCurrent / _cdTotal, 0.f, 1.f) : 1.f;
  }
}

void UIBeadItem::OnUpdate(float) {
  if (!_isAction) return;
  GUserData* data = GUserData::Running();
  // Time comes from the player data's clock, not the frame's dt; without that data the countdown
  // stands still.
  _cdCurrent += data ? data->DTime().TimeDelta() : 0.f;
  if (_cdCurrent >= _cdTotal) {
    // Cleared before the callback, so a restart made from inside it is not undone here.
    _isAction = false;
    if (sw::UiImage* cover = _cdImage.Get()) cover->fillAmount = 1;
    if (ActionTimeEnd) ActionTimeEnd(this);
    return;
  }
  SetFill();
}
