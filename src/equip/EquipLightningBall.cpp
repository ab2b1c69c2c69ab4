/*
 * Combo factors are counted until a ball is put on the weapon, then ignored until that ball calls
 * back. PutBall raises _isBusy and OnBoom, reached through the ball's ActionBoom, lowers it. _ball
 * is set and cleared together with that flag and is not deleted here.
 */
#include "equip/EquipLightningBall.h"

#include <string>

#include "bullet/BU1013LightningBall.h"
#include "bullet/BulletManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/scene/SceneObject.h"
#include "role/RoleActor.h"
#include "tables/GTableBase.h"
#include "userdata/GUserData.h"

namespace sw {

void EquipLightningBall::TableData::Visit(GTable::GTableFieldVisitor& v) {
  v.Field("Combo", Combo);
  v.Field("Damage", Damage);
}

void EquipLightningBall::Reflect(TypeBuilder<EquipLightningBall>&) {}

void EquipLightningBall::Init(RoleActor* role) {
  EquipBase::Init(role);
  SetLocalPosition({});
  std::string where;
  const std::string text = ParamText(where);
  _tData = GTable::ParseParam<TableData>(text, where);
  _counter = 0;
  _isBusy = false;
  _ball = nullptr;
}

void EquipLightningBall::DoFactor(GTable::EquipFactor factor, const EquipFactorValue&) {
  if (factor != GTable::EquipFactor::Combo || _isBusy) return;
  ++_counter;
  // With Combo 3, two steps only count and the third puts the ball.
  if (_counter < _tData.Combo) return;
  // Cleared before PutBall, so an attempt that fails costs a whole new count instead of being
  // tried again at the next step.
  _counter = 0;
  PutBall();
}

void EquipLightningBall::PutBall() {
  BulletManager* bullets = BulletManager::Instance();
  SceneObject* reverse = _role ? _role->PointWpReverse : nullptr;
  if (!bullets) return;
  if (!reverse) {
    Log::Warning("EquipLightningBall: the role holds no weapon to carry the ball; the count is spent");
    return;
  }
  BulletBase::Info info;
  info.Camp = ActorBase::Camp::Friendly;
  info.Position = Vec3(reverse->Position());
  info.Atk = _tData.Damage;
  info.Extra = reverse;
  auto* ball = dynamic_cast<BU1013LightningBall*>(bullets->AddBullet(GTable::BulletID::LightningBall, info));
  if (!ball) {
    Log::Warning("EquipLightningBall: bullet LightningBall is no BU1013LightningBall; the count is spent");
    return;
  }
  // Busy only from here, past the early returns: raised without a ball to call OnBoom, the flag
  // would stop the counting for good.
  _ball = ball;
  _isBusy = true;
  ball->ActionBoom = [this] { OnBoom(); };
  TraceAct("fire", GTable::BulletID::LightningBall);
}

void EquipLightningBall::OnBoom() {
  _ball = nullptr;
  _isBusy = false;
  if (GUserData* data = GUserData::Running()) data->DAudio().PlaySound(GTable::AudioID::Hit1);
  TraceAct("end", GTable::BulletID::LightningBall);
}

SW_REGISTER_COMPONENT(EquipLightningBall);

}  // namespace sw
