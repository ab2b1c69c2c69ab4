#pragma once
#include "bullet/BulletBase.h"
#include "platform/core/ReflectFwd.h"

namespace sw {

// The homing missile: it climbs for _timeUp, then picks a random monster on screen and turns
// toward it by at most kTurnRate a second (as vectors), striking it once within kHitDistance.
// No monster on screen, or its target dead or gone from the registry, ends it with a puff and
// a sound. It never flies longer than kLifeTime: a missile circling its target ends quietly.
// The target is held by registry id and looked up every frame. Moved every frame on the game
// clock. Template settings: _timeUp, plus the bullet's.
class BU1010Missile : public BulletBase {
 public:
  enum class MoveState { None = 0, MoveUp = 1, Follow = 2 };

  static constexpr float kLifeTime = 10;
  static constexpr float kTurnRate = 3;
  static constexpr float kHitDistance = 0.5f;

  static void Reflect(TypeBuilder<BU1010Missile>& t);

  void Init(const Info& in) override;
  void Reset() override;

  MoveState State() const { return _moveState; }
  // The registry id of the target; 0 when none.
  int Target() const { return _target; }

  float _timeUp = 0.5f;

 protected:
  void OnUpdate(float dt) override;
  void TimeUp() override;

 private:
  void PickTarget();
  void Follow(float dt);
  void Finish();
  // Turns the node to face `dir`; a zero direction keeps the last angle.
  void Face(Vec2 dir);

  MoveState _moveState = MoveState::None;
  int _target = 0;
  float _timeCur = 0;
};

}  // namespace sw
