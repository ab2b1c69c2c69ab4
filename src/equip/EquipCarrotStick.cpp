/*
 * Contributes a constant speed bonus each time the controller rebuilds the attributes. It listens
 * to no factor and has no active state, so CalculateAttribute applies the value unconditionally.
 */
#include "equip/EquipCarrotStick.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "role/RoleActor.h"
#include "tables/GTableBase.h"
#include "userdata/GUserData.h"

namespace sw {

void EquipCarrotStick::TableData::Visit(GTable::GTableFieldVisitor& v) { v.Field("SpeedAdd", SpeedAdd); }

void EquipCarrotStick::Reflect(TypeBuilder<EquipCarrotStick>&) {}

void EquipCarrotStick::Init(RoleActor* role) {
  EquipBase::Init(role);
  std::string where;
  const std::string text = ParamText(where);
  _tData = GTable::ParseParam<TableData>(text, where);
  // NaN or infinity would spread into the role's speed, so it becomes 0; negative values pass.
  if (!std::isfinite(_tData.SpeedAdd)) {
    Log::Error(where + ": SpeedAdd is not a number; the carrot adds nothing");
    _tData.SpeedAdd = 0;
  }
  if (role && role->PointBack) SetParent(role->PointBack);
  SetLocalPosition({0, 0, 0});
}

void EquipCarrotStick::CalculateAttribute() {
  if (GUserData* data = GUserData::Running())
    data->DBattle().AttributeOverlay(GTable::AttributeID::MoveDownSpeedAdd, _tData.SpeedAdd);
}

SW_REGISTER_COMPONENT(EquipCarrotStick);

}  // namespace sw
