#pragma once
#include "monster/MonsterSkill.h"
#include "platform/core/ReflectFwd.h"

namespace sw {

// The walker's parting shot: on death it stops and sends two hopping balls, (0, 1) turned by
// +BallAngle and -BallAngle degrees, from kBallOffset out, at BallSpeed with the row's ATK and
// its own camp; each ball carries JumpDistance, JumpNumber and BulletSpeed.
class MonsterSkill1202 : public MonsterSkill {
 public:
  static constexpr float kBallOffset = 0.5f;

  struct Param {
    float BallAngle = 0;
    float BallSpeed = 0;
    float JumpDistance = 0;
    int JumpNumber = 0;
    float BulletSpeed = 0;
  };

  void Init() override;
  void DoState() override;

  const Param& GetParam() const { return _param; }

  static void Reflect(TypeBuilder<MonsterSkill1202>& t);

 private:
  Param _param;
  bool _fired = false;
};

}  // namespace sw
