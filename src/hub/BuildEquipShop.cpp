/*
 * Fills the shop's slots from a single draw and publishes what they hold. A routine started in
 * OnStart waits for the player data, draws the offers and hands them to `_items` by index. The
 * state writer works separately: it reads the slots back whenever it is called instead of keeping
 * a list of offers.
 */
#include "hub/BuildEquipShop.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "hub/EquipItem.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "userdata/GUserData.h"

SW_REGISTER_COMPONENT(BuildEquipShop);

void BuildEquipShop::Reflect(sw::TypeBuilder<BuildEquipShop>& t) { t.Field("_items", &BuildEquipShop::_items); }

void BuildEquipShop::OnCreate() {
  _stateWriter = GetEngine().AddStateWriter([this](nlohmann::json& fields) {
    nlohmann::json offers = nlohmann::json::array();
    for (size_t i = 0; i < _items.size(); ++i) {
      const EquipItem* item = _items[i].Get();
      if (!item || item->EquipID == GTable::EquipID::None) continue;
      // Slot numbers count from 1 and follow the index in `_items`, so skipped slots leave gaps:
      // with only the first and third filled, the list carries slots 1 and 3.
      offers.push_back({{"slot", i + 1},
                        {"equip", static_cast<int>(item->EquipID)},
                        {"price", item->Price()},
                        {"bought", item->IsBought()}});
    }
    fields["offers"] = std::move(offers);
  });
}

void BuildEquipShop::OnDestroy() {
  // The writer captured `this`, so it has to be gone before the component is.
  GetEngine().RemoveStateWriter(_stateWriter);
  _stateWriter = 0;
}

void BuildEquipShop::OnStart() { StartRoutine(ShopStart()); }

sw::Routine BuildEquipShop::ShopStart() {
  co_await sw::WaitUntil{[] {
    GUserData* data = GUserData::Running();
    return data && data->IsInit();
  }};
  GUserData* data = GUserData::Running();
  if (!data) co_return;
  const std::vector<GTable::EquipID> offers = data->DBattle().EquipRandom();
  if (offers.size() > _items.size()) {
    sw::Log::Warning("equipment shop '" + Object().Name() + "': " + std::to_string(offers.size()) + " offers for " +
                     std::to_string(_items.size()) + " slots; the rest go unshown");
  }
  // The smaller count bounds both lists: 3 offers for 2 slots fill 2, while 1 offer for 3 slots
  // leaves the last two untouched.
  const size_t count = std::min(offers.size(), _items.size());
  for (size_t i = 0; i < count; ++i) {
    if (EquipItem* item = _items[i].Get()) item->InitEquipID(offers[i]);
  }
  _isStarted = true;
}
