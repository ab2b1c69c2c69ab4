/*
 * Runs one shop slot from offer to purchase. InitEquipID puts a piece in the slot, while SlotStart
 * wires the button and the star listener, waits for the player data and reads the price; Buy
 * refuses until both have happened. DoRoleIn and DoRoleOut drive the panel and the banner, with
 * Row as the shared way to the piece's table entry. UpdateBuyState, Buy and ShowBanner fetch the
 * player data through ReadyData and do nothing before it has loaded.
 */
#include "hub/EquipItem.h"

#include <algorithm>

#include "hub/BuildManager.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/render/ClipPlayer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "role/RoleManager.h"
#include "shell/GEventKey.h"
#include "shell/GEventManager.h"
#include "shell/GSpriteAtlas.h"
#include "tables/GTableData.h"
#include "ui/ZKButton.h"
#include "ui/ZKText.h"
#include "userdata/GUserData.h"

SW_REGISTER_COMPONENT(EquipItem);

namespace {
GUserData* ReadyData() {
  GUserData* data = GUserData::Running();
  return data && data->IsInit() ? data : nullptr;
}
}  // namespace

void EquipItem::Reflect(sw::TypeBuilder<EquipItem>& t) {
  t.Field("_nodeUI", &EquipItem::_nodeUI)
      .Field("_animation", &EquipItem::_animation)
      .Field("_aniShow", &EquipItem::_aniShow)
      .Field("_aniHide", &EquipItem::_aniHide)
      .Field("_icon", &EquipItem::_icon)
      .Field("_btnBuy", &EquipItem::_btnBuy)
      .Field("_priceText", &EquipItem::_priceText)
      .Field("EquipID", &EquipItem::EquipID);
}

void EquipItem::InitEquipID(GTable::EquipID id) {
  EquipID = id;
  // A new offer can be bought even if the slot has sold an earlier one.
  _isBought = false;
  const GTable::Equip* row = Row();
  if (row) {
    if (sw::SpriteRenderer* icon = _icon.Get()) {
      sw::Sprite sprite = sw::GSpriteAtlas::Instance()->Sprite(row->Icon);
      if (!sprite) {
        sw::Log::Error("equipment slot '" + Object().Name() + "': the atlas has no icon '" + row->Icon +
                       "' for equipment " + std::to_string(static_cast<int>(id)));
      }
      // Set even when the atlas gave nothing, so the icon of an earlier offer does not stay under
      // the new id.
      icon->SetSprite(sprite);
    }
  }
  SetShow(true);
}

void EquipItem::OnStart() { StartRoutine(SlotStart()); }

sw::Routine EquipItem::SlotStart() {
  if (sw::SceneObject* node = _nodeUI.Get()) node->SetActive(false);
  if (ZKButton* button = _btnBuy.Get()) button->ActionClick = [this] { Buy(); };
  // Subscribed before the wait: an early star event finds no data in UpdateBuyState and is
  // dropped, and the call at the end of this routine catches up.
  sw::GEventManager::Instance().AddAction(sw::GEventKey::STAR_NUMBER_UPDATE,
                                          sw::ZKAction(this, &EquipItem::UpdateBuyState));
  co_await sw::WaitUntil{[] { return ReadyData() != nullptr; }};
  _price = ReadyData()->DBattle().EquipPrice();
  if (ZKText* text = _priceText.Get()) text->SetText("x {0}", _price);
  _isReady = true;
  UpdateBuyState();
}

void EquipItem::UpdateBuyState() {
  GUserData* data = ReadyData();
  if (!data) return;
  const bool enough = data->DBattle().IsStarEnough(data->DBattle().EquipPrice());
  if (ZKText* text = _priceText.Get()) text->SetColor(enough ? sw::Color{1, 1, 1, 1} : sw::Color{1, 0, 0, 1});
  if (ZKButton* button = _btnBuy.Get()) button->SetInteractable(enough);
}

void EquipItem::Buy() {
  GUserData* data = ReadyData();
  if (!data || !_isReady || _isBought || EquipID == GTable::EquipID::None || !Object().ActiveInHierarchy()) return;
  GUserBattle& battle = data->DBattle();
  const std::vector<GTable::EquipID>& owned = battle.EquipOwn();
  if (std::find(owned.begin(), owned.end(), EquipID) != owned.end()) return;
  // Last of the tests because it spends the stars: a refusal placed after it would cost the player
  // the price for nothing.
  if (!battle.ConsumeStar(_price)) return;
  // Set before the slot hides and the piece is handed over, so a Buy reached from those calls
  // stops at the first test.
  _isBought = true;
  SetShow(false);
  battle.EquipAdd(EquipID);
  if (sw::RoleManager* roles = sw::RoleManager::Instance()) roles->AddEquip(EquipID);
}

void EquipItem::DoRoleIn() {
  PlayOpenSound();
  Play(_aniShow, true);
  ShowBanner();
}

void EquipItem::ShowBanner() {
  const GTable::Equip* row = Row();
  GUserData* data = ReadyData();
  if (!row || !data) return;
  const GUserLanguage& language = data->DLanguage();
  sw::GEventManager::Instance().PostEvent(
      sw::GEventKey::TOPTEXT_SHOW, sw::UITopTextStyle1Info{language.Text(row->Name), language.Text(row->Describe)});
}

void EquipItem::DoRoleOut() {
  Play(_aniHide, false);
  // The hide goes out before the neighbour's banner is raised; the other way round it would take
  // down the banner just shown.
  sw::GEventManager::Instance().PostEvent(sw::GEventKey::TOPTEXT_HIDE);
  // The slots stand closer than the role is wide: leaving one for its neighbour, the role is
  // already in the other, whose banner must come back.
  BuildManager* manager = BuildManager::Instance();
  // The cast gives null for another kind of building, so the banner returns just for a
  // neighbouring equipment slot.
  auto* next = manager ? dynamic_cast<EquipItem*>(manager->RoleBuilding()) : nullptr;
  if (next && next != this) next->ShowBanner();
}

void EquipItem::Play(const std::string& clip, bool show) {
  sw::ClipPlayer* clips = _animation.Get();
  // A missing player, an empty clip name and a Play that returns false lead alike to the direct
  // switch below.
  if (clips && !clip.empty() && clips->Play(clip)) return;
  // Without its clip the panel still appears and goes.
  if (sw::SceneObject* node = _nodeUI.Get()) node->SetActive(show);
}

const GTable::Equip* EquipItem::Row() const {
  // A slot without an offer is a normal state and returns null without a log line; an assigned id
  // that the table lacks is an error.
  if (EquipID == GTable::EquipID::None) return nullptr;
  GTableData* tables = GTableData::Instance();
  if (!tables || !tables->IsInit()) return nullptr;
  if (!tables->DEquip().Contains(EquipID)) {
    sw::Log::Error("equipment slot '" + Object().Name() + "': the equipment table has no piece " +
                   std::to_string(static_cast<int>(EquipID)));
    return nullptr;
  }
  return &tables->DEquip().Info(EquipID);
}
