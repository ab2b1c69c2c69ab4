/*
 * Takes a fresh snapshot of three battle attributes on each call; without running player data the
 * struct's initial values are returned, with ComboTimeSlow at 1 rather than 0.
 */
#include "equip/EquipAttributes.h"

#include "userdata/GUserData.h"

namespace sw {

EquipAttributes CurrentEquipAttributes() {
  EquipAttributes out;
  GUserData* data = GUserData::Running();
  if (!data) return out;
  const GUserBattle& battle = data->DBattle();
  out.MoveDownSpeedAdd = battle.AttributeValue(GTable::AttributeID::MoveDownSpeedAdd);
  out.ComboTimeSlow = battle.AttributeValue(GTable::AttributeID::ComboTimeSlow);
  out.SpeedUpPecent = battle.AttributeValue(GTable::AttributeID::SpeedUpPecent);
  return out;
}

}  // namespace sw
