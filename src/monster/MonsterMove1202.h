#pragma once
#include "monster/MonsterMove.h"

namespace sw {

// The walker walks straight down at its speed from the moment its speed is set; the climb of
// the arena is not added, so on screen it closes in faster than its speed.
class MonsterMove1202 : public MonsterMove {
 public:
  static constexpr Vec2 kDown{0, -1};

  void SetMoveSpeed(float speed) override;
  void CalculateSpeed(Vec2 dir) override;
};

// The block neither moves nor yields to knock-backs.
class MonsterMove1203 : public MonsterMove {
 public:
  void SetMoveSpeed(float speed) override;
  void Move(Vec2 dir) override;
  void Retreat(Vec2 dir) override;
  Vec2 FinalSpeed() const override { return {}; }
};

}  // namespace sw
