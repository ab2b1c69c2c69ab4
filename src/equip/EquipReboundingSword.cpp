/*
 * Sorts the bullets that reach the weapon by one timer: OnUpdate fills it in game time, and
 * DoFactor empties it when it bats a bullet and leaves it alone when it blocks one.
 */
#include "equip/EquipReboundingSword.h"

#include <string>

#include "bullet/BulletBase.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Reflect.h"
#include "role/RoleActor.h"
#include "tables/GTableBase.h"
#include "userdata/GUserData.h"

namespace sw {

void EquipReboundingSword::TableData::Visit(GTable::GTableFieldVisitor& v) { v.Field("Time", Time); }

void EquipReboundingSword::Reflect(TypeBuilder<EquipReboundingSword>&) {}

void EquipReboundingSword::Init(RoleActor* role) {
  EquipBase::Init(role);
  std::string where;
  const std::string text = ParamText(where);
  _tData = GTable::ParseParam<TableData>(text, where);
  if (role && role->PointBack) {
    SetParent(role->PointBack);
    SetLocalPosition({0, 0, 0});
  }
}

void EquipReboundingSword::OnUpdate(float) {
  // The timer stops growing at Time, so a long wait stores no second bat: with Time 3, a bullet at
  // 2 seconds vanishes, while the first one after 3 flies back and restarts the wait.
  if (_timer >= _tData.Time) return;
  // The delta comes from the running game's clock, not the argument, so without a running game the
  // wait stands still.
  if (GUserData* hub = GUserData::Running()) _timer += hub->DTime().TimeDelta();
}

void EquipReboundingSword::DoFactor(GTable::EquipFactor factor, const EquipFactorValue& value) {
  if (factor != GTable::EquipFactor::ReboundingBullet) return;
  BulletBase* bullet = value.AsBullet();
  if (!bullet) return;
  if (_timer >= _tData.Time) {
    bullet->Rebounding(ActorBase::Camp::Friendly);
    _timer = 0;
    TraceAct("bat", bullet->BulletID);
    if (GUserData* hub = GUserData::Running()) hub->DAudio().PlaySound(GTable::AudioID::QiPao);
  } else {
    TraceAct("block", bullet->BulletID);
    bullet->DoDisappear();
  }
}

SW_REGISTER_COMPONENT(EquipReboundingSword);

}  // namespace sw
