#pragma once
#include <functional>
#include <string_view>
#include <vector>

#include "monster/MonsterSkill.h"
#include "platform/core/Math.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/ObjectRef.h"
#include "platform/scene/Routine.h"

class ActionMove;
class ActionJump;

namespace sw {

class MonsterRenderer5101;

// The stomper. Its entrance clip ends in IsShowEnd and ActionShowEnd (the boss level's start
// check). Once the level calls StartCheckMove it checks on every fifth engine frame whether the
// frame's top edge has pulled TopDistance or more ahead of it (WallTop - y >= TopDistance); if
// so it hops MoveDistance up over MoveTime, zigzagging on its own side of the corridor (HopX),
// and on landing fires its fan of Monster5101 bullets, one per BulletAngle, starting from
// straight down. A dead stomper neither hops nor fires. Below half life it plays its damaged
// clip and drips paint, once. PlayPass sends a dead one up and away, out of the fight.
// Template settings: _tranDot (where its paint drips), _jump (the model's jump tween).
class MonsterSkill5101 : public MonsterSkill {
 public:
  struct TableData {
    float TopDistance = 0;
    float MoveDistance = 0;
    float MoveTime = 0;
    float BulletSpeed = 0;
    std::vector<float> BulletAngle;
  };
  static constexpr float kJumpHeight = 2;
  static constexpr float kPassHeight = 10;
  static constexpr int kDots = 10;
  static constexpr float kDotInterval = 0.2f;

  void Init() override;
  void DoState() override;
  void BeAttack() override;

  void StartCheckMove() { _isCheckMove = true; }
  void CheckMove();
  void DoBullet();
  void AddBullet(Vec3 dir);
  // Sends the stomper 10 units straight up over MoveTime, out of the fight (GameFinish); `end`
  // runs once it is gone (IsDisappear).
  void PlayPass(std::function<void()> end);

  // Where a hop from x lands: the stompers keep to their own sides.
  static float HopX(float x);

  // "Entrance", "Wait" (for the fight), "Check", "Hop", "Pass" or "Gone".
  std::string_view SkillStateName() const;
  bool IsShowEnd() const { return _isShowEnd; }
  bool IsDisappear() const { return _isDisappear; }
  bool IsCheckMove() const { return _isCheckMove; }
  bool IsMove() const { return _is_move; }
  bool IsInPosun() const { return _isInPosun; }
  int DamagedLife() const { return _damagedLife; }
  const TableData& Data() const { return _tData; }

  std::function<void()> ActionShowEnd;

  static void Reflect(TypeBuilder<MonsterSkill5101>& t);

  ObjectRef _tranDot;
  Ref<ActionJump> _jump;

 protected:
  void OnUpdate(float dt) override;

 private:
  Routine DropDot();
  void Land();
  bool InFight() const;

  TableData _tData;
  ActionMove* _move = nullptr;
  MonsterRenderer5101* _actorRenderer = nullptr;
  bool _isShowEnd = false;
  bool _isDisappear = false;
  bool _isCheckMove = false;
  bool _is_move = false;
  int _damagedLife = 0;
  bool _isInPosun = false;
  bool _isDropping = false;
};

}  // namespace sw
