/*
 * Counts weapon hits and fires a spike bullet upward each time the count reaches the table's
 * threshold. Init places the piece at a fixed offset and zeroes the count. DoFactor resets the
 * count and calls Shoot, which launches from MuzzlePosition.
 */
#include "equip/EquipCactusHelicopter.h"

#include <string>

#include "bullet/BulletManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Reflect.h"
#include "platform/scene/SceneObject.h"
#include "tables/GTableBase.h"
#include "userdata/GUserData.h"

namespace sw {

void EquipCactusHelicopter::TableData::Visit(GTable::GTableFieldVisitor& v) {
  v.Field("Attack", Attack);
  v.Field("Damage", Damage);
  v.Field("BulletSpeed", BulletSpeed);
}

void EquipCactusHelicopter::Reflect(TypeBuilder<EquipCactusHelicopter>& t) {
  t.Field("_muzzle", &EquipCactusHelicopter::_muzzle);
}

void EquipCactusHelicopter::Init(RoleActor* role) {
  EquipBase::Init(role);
  SetLocalPosition(Vec3(kPlace));
  std::string where;
  const std::string text = ParamText(where);
  _tData = GTable::ParseParam<TableData>(text, where);
  _counter = 0;
}

void EquipCactusHelicopter::DoFactor(GTable::EquipFactor factor, const EquipFactorValue&) {
  if (factor != GTable::EquipFactor::Attack) return;
  ++_counter;
  // With Attack 4, hits one to three return here and the fourth shoots; the next shot then needs
  // four more.
  if (_counter < _tData.Attack) return;
  _counter = 0;
  Shoot();
}

Vec2 EquipCactusHelicopter::MuzzlePosition() const {
  const SceneObject* muzzle = _muzzle.Get();
  return muzzle ? muzzle->Position() : Object().Position();
}

void EquipCactusHelicopter::Shoot() {
  BulletManager* bullets = BulletManager::Instance();
  // The count was already reset by DoFactor, so a shot without a bullet manager is lost, not
  // postponed.
  if (!bullets) return;
  if (GUserData* data = GUserData::Running()) data->DAudio().PlaySound(GTable::AudioID::EquipShot2);
  BulletBase::Info info;
  info.Camp = ActorBase::Camp::Friendly;
  info.Position = Vec3(MuzzlePosition());
  info.Direction = {0, 1, 0};
  info.Speed = _tData.BulletSpeed;
  info.Atk = _tData.Damage;
  // The trace records a shot only when the manager reports the bullet as added.
  if (bullets->AddBullet(GTable::BulletID::CactusSpikes, info)) TraceAct("fire", GTable::BulletID::CactusSpikes);
}

SW_REGISTER_COMPONENT(EquipCactusHelicopter);

}  // namespace sw
