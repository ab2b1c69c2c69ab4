#include "pickup/Bead3WPSpeedUp.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Reflect.h"
#include "tables/GTableBase.h"

namespace sw {

void Bead3WPSpeedUp::TableData::Visit(GTable::GTableFieldVisitor& v) {
  v.Field("Time", Time);
  v.Field("SpeedScale", SpeedScale);
}

void Bead3WPSpeedUp::Reflect(TypeBuilder<Bead3WPSpeedUp>& /*t*/) {}

void Bead3WPSpeedUp::Init(RoleActor* role) {
  std::string where;
  _tData = GTable::ParseParam<TableData>(ParamText(where), where);
  constexpr GTable::AttributeID att = GTable::AttributeID::WpeaponSpeedUp;
  DicAttributes = {{att, CheckFactor(_tData.SpeedScale, DefaultAttribute(att), where, "SpeedScale")}};
  CDCurrent = 0;
  CDTotal = CheckTime(_tData.Time, where);
  BeadBase::Init(role);
}

SW_REGISTER_COMPONENT(Bead3WPSpeedUp);

}  // namespace sw
