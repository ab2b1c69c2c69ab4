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
  constexpr GTable::AttributeID att = GTable::AttributeID::RoleScale;
  DicAttributes = {{att, CheckFactor(_tData.Scale, DefaultAttribute(att), where, "Scale")}};
  CDCurrent = 0;
  CDTotal = CheckTime(_tData.Time, where);
  BeadBase::Init(role);
}

SW_REGISTER_COMPONENT(Bead2Smaller);

}  // namespace sw
