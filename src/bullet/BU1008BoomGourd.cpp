/*
 * Tosses a gourd up and bursts it when it comes back to its launch height. Init sets the speed and
 * radius, OnUpdate integrates the vertical motion each frame, and the private Explode borrows the
 * mushroom's shared burst before ending the bullet.
 */
#include "bullet/BU1008BoomGourd.h"

#include <cmath>

#include "bullet/BU1007BoomMushroom.h"
#include "fx/EffectManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/scene/SceneObject.h"

namespace sw {

namespace {

constexpr float kDefaultAcc = 9.8f;

}  // namespace

void BU1008BoomGourd::Reflect(TypeBuilder<BU1008BoomGourd>& t) {
  BulletBase::Reflect(t);
  t.Field("_acc", &BU1008BoomGourd::_acc);
}

void BU1008BoomGourd::Init(const Info& in) {
  BulletBase::Init(in);
  // A gourd that never slows would never come down.
  if (!std::isfinite(_acc) || _acc <= 0) _acc = kDefaultAcc;
  _moveState = MoveState::MoveUp;
  _upSpeed = kUpSpeed;
  // Extra must hold exactly a float; another type gives null and a radius of 0, which hurts
  // nobody.
  const float* radius = std::any_cast<float>(&in.Extra);
  _damageRadiu = radius && std::isfinite(*radius) && *radius > 0 ? *radius : 0;
  if (!radius) Log::Warning("BU1008BoomGourd: launched without a float radius; it bursts over nothing");
}

void BU1008BoomGourd::Reset() {
  BulletBase::Reset();
  _moveState = MoveState::None;
}

void BU1008BoomGourd::OnUpdate(float) {
  if (!IsFlying() || _moveState == MoveState::None) return;
  const float dt = GameDelta();
  // At kUpSpeed 6 and _acc 9.8 the rise lasts about 0.61 s and reaches roughly 1.8 units. Height
  // is tested only in MoveDown; otherwise the first frame, still at launch height, would burst the
  // gourd.
  if (_moveState == MoveState::MoveUp) {
    if (_upSpeed <= 0) {
      _moveState = MoveState::MoveDown;
      return;
    }
  } else if (Object().Position().y <= _info.Position.y) {
    Explode();
    return;
  }
  _upSpeed -= _acc * dt;
  Object().SetPosition(Object().Position() + Vec2{0, _upSpeed * dt});
}

// The burst comes before End because it reads the gourd's position, camp and attack.
void BU1008BoomGourd::Explode() {
  BU1007BoomMushroom::Explode(*this, _damageRadiu);
  _moveState = MoveState::None;
  if (EffectManager* fx = EffectManager::Instance()) fx->AddEffect(GTable::EffectID::Disappear1, Object().Position());
  End();
}

SW_REGISTER_COMPONENT(BU1008BoomGourd);

}  // namespace sw
