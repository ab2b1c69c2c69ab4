#pragma once
#include "bullet/BulletBase.h"
#include "platform/core/ReflectFwd.h"

namespace sw {

// The gourd the role throws when it is hurt: tossed straight up at kUpSpeed, slowing by _acc,
// it falls back and bursts where it was thrown, like the mushroom, over _damageRadiu (the
// launch's Extra, a float). It touches nothing on the way. Moved every frame on the game clock.
// Template settings: _acc, plus the bullet's.
class BU1008BoomGourd : public BulletBase {
 public:
  enum class MoveState { None = 0, MoveUp = 1, MoveDown = 2 };

  static constexpr float kUpSpeed = 6;

  static void Reflect(TypeBuilder<BU1008BoomGourd>& t);

  void Init(const Info& in) override;
  void Reset() override;

  MoveState State() const { return _moveState; }
  float DamageRadius() const { return _damageRadiu; }

  float _acc = 9.8f;

 protected:
  void OnUpdate(float dt) override;

 private:
  void Explode();

  MoveState _moveState = MoveState::None;
  float _upSpeed = 0;
  float _damageRadiu = 0;
};

}  // namespace sw
