#pragma once
#include <vector>

#include "platform/core/ReflectFwd.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"
#include "platform/scene/Routine.h"

class EquipItem;

// The hub's equipment shop: once the player data is ready it draws up to three pieces the role
// does not own and hands them to its slots in display order. Slots start hidden, so a slot
// without an offer stays hidden. Offers are drawn once per hub visit. While it lives the state
// line carries "offers": {slot, equip, price, bought} for each slot that got an offer.
// Template settings: _items.
class BuildEquipShop : public sw::Component {
 public:
  std::vector<sw::Ref<EquipItem>> _items;

  static void Reflect(sw::TypeBuilder<BuildEquipShop>& t);

  bool IsStarted() const { return _isStarted; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnStart() override;

 private:
  sw::Routine ShopStart();

  bool _isStarted = false;
  int _stateWriter = 0;
};
