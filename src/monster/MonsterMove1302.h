#pragma once
#include "monster/MonsterMove.h"
#include "platform/core/ReflectFwd.h"

namespace sw {

// The sideways walker: setting its speed starts it walking left, purely horizontally; a wall
// turns it away (TurnFromWall). Knock-backs last kRetreatTime.
class MonsterMove1302 : public MonsterMove {
 public:
  static constexpr float kRetreatTime = 0.2f;

  void SetMoveSpeed(float speed) override;
  void InitRetreatSpeed(float speed, float time) override;
  // A wall touched at `hitPoint`: one on its right sends it left, otherwise right. Returns +1
  // when it now walks left, -1 when right.
  float TurnFromWall(Vec3 hitPoint);
  float Heading() const { return _heading; }

  static void Reflect(TypeBuilder<MonsterMove1302>& t);

 private:
  float _heading = -1;
};

// The stop-and-go shooter's walk: straight along its direction at MoveSpeed, with no climb
// compensation. Knock-backs last kRetreatTime.
class MonsterMove1303 : public MonsterMove {
 public:
  static constexpr float kRetreatTime = 0.5f;

  void InitRetreatSpeed(float speed, float time) override;
  void CalculateSpeed(Vec2 dir) override;

  static void Reflect(TypeBuilder<MonsterMove1303>& t);
};

}  // namespace sw
