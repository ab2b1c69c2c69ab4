#pragma once
#include <string>
#include <vector>

#include "monster/MonsterSkill.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/ObjectRef.h"

namespace sw {

class ClipPlayer;

// The stop-and-go shooter: while Idle, every MoveInterval seconds of game time (the remainder
// kept, at most one move a frame) it plays its move clip _aniMove. The clip's move event
// (AnimationMoveEvent) walks it straight down at the row's Speed, stops it MoveTime seconds later
// (engine clock) and fires a fan: one Monster1101 bullet per BulletAngle, along (0, 1) turned by
// that angle counter-clockwise, from 0.5 units out, at the parameter Speed.
// Template settings: _animation (the clip player), _aniMove.
class MonsterSkill1303 : public MonsterSkill {
 public:
  static constexpr const char* kStopTimer = "StopMove";
  static constexpr float kMuzzle = 0.5f;

  void Init() override;
  void DoState() override;
  void AnimationMoveEvent();

  float Speed() const { return _speed; }
  float MoveInterval() const { return _moveInterval; }
  float MoveTime() const { return _moveTime; }
  const std::vector<float>& BulletAngle() const { return _bulletAngle; }
  float Timer() const { return _timer; }
  int Moves() const { return _moves; }

  static void Reflect(TypeBuilder<MonsterSkill1303>& t);

  Ref<ClipPlayer> _animation;
  std::string _aniMove = "Move";

 protected:
  void OnUpdate(float dt) override;
  void OnDestroy() override;

 private:
  float _speed = 0;
  float _moveInterval = 0;
  float _moveTime = 0;
  std::vector<float> _bulletAngle;
  float _timer = 0;
  int _moves = 0;
  int _handler = 0;
};

}  // namespace sw
