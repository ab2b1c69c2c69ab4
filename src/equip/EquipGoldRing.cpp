/*
 * All the work happens once, in Init: the radius is read and checked, handed to the role's drop
 * collector, then used to size the ring look.
 */
#include "equip/EquipGoldRing.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"
#include "role/RoleActor.h"
#include "role/RoleDropCollect.h"
#include "tables/GTableBase.h"

namespace sw {

void EquipGoldRing::TableData::Visit(GTable::GTableFieldVisitor& v) { v.Field("Radius", Radius); }

void EquipGoldRing::Reflect(TypeBuilder<EquipGoldRing>& t) {
  t.Field("_nodeRing", &EquipGoldRing::_nodeRing).Field("originSize", &EquipGoldRing::originSize);
}

void EquipGoldRing::Init(RoleActor* role) {
  EquipBase::Init(role);
  SetLocalPosition({});
  std::string where;
  _tData = ReadParam<TableData>(&where);
  // Returning here leaves both the collector and the ring untouched; a radius of 0 passes.
  if (!std::isfinite(_tData.Radius) || _tData.Radius < 0) {
    Log::Error(where + ": Radius " + std::to_string(_tData.Radius) + " is no radius; the pick-up circle stays");
    return;
  }
  if (role && role->DropCollect()) role->DropCollect()->SetRadius(_tData.Radius);
  if (SceneObject* ring = _nodeRing.Get(); ring && originSize > 0) {
    // Doubled because originSize is a diameter: Radius 3 with originSize 2 gives scale 3.
    const float s = 2 * _tData.Radius / originSize;
    ring->SetLocalScale({s, s});
  }
}

SW_REGISTER_COMPONENT(EquipGoldRing);

}  // namespace sw
