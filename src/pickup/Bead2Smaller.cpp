/*
 * Drives the same RoleScale attribute from its own table row: Init only parses Time and Scale,
 * while the base checks them, resets the elapsed time and announces the change to the controller.
 */
#include "pickup/Bead2Smaller.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Reflect.h"
#include "tables/GTableBase.h"

namespace sw {

void Bead2Smaller::TableData::Visit(GTable::GTableFieldVisitor& v) {
  v.Field("Time", Time);
  v.Field("Scale", Scale);
}

void Bead2Smaller::Reflect(TypeBuilder<Bead2Smaller>& /*t*/) {}

void Bead2Smaller::Init(RoleActor* role) {
  std::string where;
  _tData = GTable::ParseParam<TableData>(ParamText(where), where);
  InitWithAttribute(role, GTable::AttributeID::RoleScale, _tData.Scale, "Scale", _tData.Time, where);
}

SW_REGISTER_COMPONENT(Bead2Smaller);

}  // namespace sw
