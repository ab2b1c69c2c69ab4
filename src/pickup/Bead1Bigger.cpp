/*
 * Turns one bead table row into a timed change of the role's scale: Init parses the Param text,
 * and the base's InitWithAttribute checks both numbers, stores them and starts the countdown.
 */
#include "pickup/Bead1Bigger.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Reflect.h"
#include "tables/GTableBase.h"

namespace sw {

void Bead1Bigger::TableData::Visit(GTable::GTableFieldVisitor& v) {
  v.Field("Time", Time);
  v.Field("Scale", Scale);
}

void Bead1Bigger::Reflect(TypeBuilder<Bead1Bigger>& /*t*/) {}

void Bead1Bigger::Init(RoleActor* role) {
  std::string where;
  _tData = GTable::ParseParam<TableData>(ParamText(where), where);
  InitWithAttribute(role, GTable::AttributeID::RoleScale, _tData.Scale, "Scale", _tData.Time, where);
}

SW_REGISTER_COMPONENT(Bead1Bigger);

}  // namespace sw
