#include "pickup/Bead4SpeedUp.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Reflect.h"
#include "platform/scene/SceneObject.h"
#include "role/RoleActor.h"
#include "tables/GTableBase.h"

namespace sw {

void Bead4SpeedUp::TableData::Visit(GTable::GTableFieldVisitor& v) {
  v.Field("Time", Time);
  v.Field("SpeedScale", SpeedScale);
}

void Bead4SpeedUp::Reflect(TypeBuilder<Bead4SpeedUp>& /*t*/) {}

void Bead4SpeedUp::Init(RoleActor* role) {
  std::string where;
  _tData = GTable::ParseParam<TableData>(ParamText(where), where);
  // The dust rides at the foot; without a foot point it stays on the controller.
  if (SceneObject* foot = role ? role->PointFoot : nullptr) {
    SetParent(foot);
    SetLocalScale({1, 1, 1});
    SetLocalPosition({});
  }
  InitWithAttribute(role, GTable::AttributeID::RoleSpeedUp, _tData.SpeedScale, "SpeedScale", _tData.Time, where);
}

SW_REGISTER_COMPONENT(Bead4SpeedUp);

}  // namespace sw
