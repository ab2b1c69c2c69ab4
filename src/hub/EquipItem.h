#pragma once
#include <string>

#include "hub/BuildingBase.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/ObjectRef.h"
#include "platform/scene/Routine.h"
#include "tables/GTableEnums.h"

namespace sw {
class ClipPlayer;
class SpriteRenderer;
}  // namespace sw
class ZKButton;
class ZKText;
namespace GTable {
struct Equip;
}

// One offer of the equipment shop: a slot in the hub showing a piece the role does not own yet,
// its price in stars and a Buy button on a small panel. Walking in slides the panel in (with the
// open sound) and raises the banner with the piece's name and description; walking out closes
// both. Buying spends the stars, removes the slot for the rest of the visit and gives the piece
// to the role at once. The price is read once, when the slot starts; the price text turns red
// and Buy disables while the stars fall short.
// Template settings: _nodeUI, _animation, _aniShow, _aniHide, _icon, _btnBuy, _priceText.
class EquipItem : public BuildingBase {
 public:
  sw::ObjectRef _nodeUI;
  sw::Ref<sw::ClipPlayer> _animation;
  std::string _aniShow;
  std::string _aniHide;
  sw::Ref<sw::SpriteRenderer> _icon;
  sw::Ref<ZKButton> _btnBuy;
  sw::Ref<ZKText> _priceText;
  // The offered piece; None until the shop assigns one.
  GTable::EquipID EquipID = GTable::EquipID::None;

  static void Reflect(sw::TypeBuilder<EquipItem>& t);

  // Takes the offer: its id, its icon, and shows the slot.
  void InitEquipID(GTable::EquipID id);
  // Spends the price and hands the piece over. Acts only while the slot is shown and started,
  // holds an offer and the piece is not owned yet, so a slot is never paid for twice.
  void Buy();
  void UpdateBuyState();

  // The price read when the slot started (0 before).
  int Price() const { return _price; }
  bool IsBought() const { return _isBought; }
  bool IsReady() const { return _isReady; }

  void DoRoleIn() override;
  void DoRoleOut() override;

 protected:
  void OnStart() override;

 private:
  sw::Routine SlotStart();
  void Play(const std::string& clip, bool show);
  // The banner with the piece's name and description.
  void ShowBanner();
  // The offered piece's row, or null (with an error naming the slot) when the table lacks it.
  const GTable::Equip* Row() const;

  int _price = 0;
  bool _isReady = false;
  bool _isBought = false;
};
