#pragma once
#include "monster/MonsterMove.h"
#include "platform/core/ReflectFwd.h"

namespace sw {

// The turret's movement: it never walks. InitPosition pins it, 30 % of the time kTopInset
// below the frame's top edge, otherwise kBottomInset above its bottom edge (x kept); from then
// on it is put back there every frame, so it rides the climbing arena.
class MonsterMove1402 : public MonsterMove {
 public:
  static constexpr float kTopInset = 2.5f;
  static constexpr float kBottomInset = 4.f;
  static constexpr int kTopChance = 300;  // of 1000

  void InitPosition();
  // Pins to the top (true) or the bottom edge; what InitPosition draws.
  void Pin(bool top);
  bool IsPinned() const { return _isPinned; }
  bool IsTop() const { return _isTop; }
  void Move(Vec2 /*dir*/) override {}

  static void Reflect(TypeBuilder<MonsterMove1402>& t);

 protected:
  void OnUpdate(float dt) override;

 private:
  void Place();
  bool _isPinned = false;
  bool _isTop = false;
};

}  // namespace sw
