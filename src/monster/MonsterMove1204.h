#pragma once
#include "monster/MonsterChase.h"
#include "platform/core/ReflectFwd.h"

namespace sw {

// The blade chaser's walk: it heads for the role between FollowMin and FollowMax, stands closer
// in and stops farther out, and faces the role. Back starts a back-off at BackSpeed, added to the
// walk and slowed toward zero by BackSpeedAcc per second at each decision until it ends below a
// length of 0.01. Speed rule: the arena's climb added going up, taken off going down.
class MonsterMove1204 : public MonsterMoveChase {
 public:
  struct Data {
    float FollowMax = 0;
    float FollowMin = 0;
    float BackSpeed = 0;
    float BackSpeedAcc = 0;
  };
  float BackSpeed = 0;
  float BackSpeedAcc = 0;

  void InitExtraData(const std::any& data) override;
  void Decide(float d, Vec2 dir, Vec3 role) override;
  Vec2 FinalSpeed() const override;
  // Backs off away from `from` at BackSpeed (a contact on its centre backs off nowhere).
  void Back(Vec3 from);
  void StopBack();
  bool IsBack() const { return _isBack; }
  Vec2 BackVelocity() const { return _back; }

  static void Reflect(TypeBuilder<MonsterMove1204>& t);

 private:
  Vec2 _back{};
  bool _isBack = false;
};

}  // namespace sw
