/*
 * Puts a timed factor on the WpeaponSpeedUp attribute: Init parses the row's Param into _tData,
 * then the base replaces a non-finite factor by the attribute's default and starts the countdown.
 */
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
  InitWithAttribute(role, GTable::AttributeID::WpeaponSpeedUp, _tData.SpeedScale, "SpeedScale", _tData.Time, where);
}

SW_REGISTER_COMPONENT(Bead3WPSpeedUp);

}  // namespace sw
