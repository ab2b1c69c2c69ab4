/*
 * Counts weapon hits and launches a boomerang bullet when the count reaches the table's threshold.
 * DoFactor resets the count before calling Throw, which asks ThrowDirection for the heading at
 * that moment. The bullet gets a reference to this piece's node along with its flight time.
 */
#include "equip/EquipBoomerang.h"

#include <cmath>
#include <string>

#include "bullet/BU1012Boomerang.h"
#include "bullet/BulletManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Reflect.h"
#include "platform/scene/SceneObject.h"
#include "role/RoleActor.h"
#include "tables/GTableBase.h"
#include "userdata/GUserData.h"

namespace sw {

void EquipBoomerang::TableData::Visit(GTable::GTableFieldVisitor& v) {
  v.Field("Attack", Attack);
  v.Field("Damage", Damage);
  v.Field("Speed", Speed);
  v.Field("Time", Time);
}

void EquipBoomerang::Reflect(TypeBuilder<EquipBoomerang>&) {}

void EquipBoomerang::Init(RoleActor* role) {
  EquipBase::Init(role);
  SetLocalPosition({});
  std::string where;
  const std::string text = ParamText(where);
  _tData = GTable::ParseParam<TableData>(text, where);
  _counter = 0;
}

void EquipBoomerang::DoFactor(GTable::EquipFactor factor, const EquipFactorValue&) {
  if (factor != GTable::EquipFactor::Attack) return;
  ++_counter;
  // The hit is counted before the test: with Attack 3 the third hit throws, and with Attack 1 or 0
  // each hit does.
  if (_counter < _tData.Attack) return;
  _counter = 0;
  Throw();
}

Vec2 EquipBoomerang::ThrowDirection() const {
  const SceneObject* reverse = _role ? _role->PointWpReverse : nullptr;
  if (!reverse) return {0, 1};
  const float a = reverse->Rotation() * kDegToRad;
  // Rotation is in degrees. At 0 the result is (-1, 0) and at 90 it is (0, -1), always of unit
  // length.
  return {-std::cos(a), -std::sin(a)};
}

void EquipBoomerang::Throw() {
  BulletManager* bullets = BulletManager::Instance();
  if (!bullets) return;
  if (GUserData* data = GUserData::Running()) data->DAudio().PlaySound(GTable::AudioID::EquipShot2);
  BulletBase::Info info;
  info.Camp = ActorBase::Camp::Friendly;
  info.Position = Vec3(Object().Position());
  info.Direction = Vec3(ThrowDirection());
  info.Speed = _tData.Speed;
  info.Atk = _tData.Damage;
  info.Extra = BU1012Boomerang::ExtraData{_tData.Time, ObjectRef(&Object())};
  if (bullets->AddBullet(GTable::BulletID::Boomerang, info)) TraceAct("fire", GTable::BulletID::Boomerang);
}

SW_REGISTER_COMPONENT(EquipBoomerang);

}  // namespace sw
