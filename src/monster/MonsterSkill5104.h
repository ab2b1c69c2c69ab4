#pragma once
#include <functional>

#include "monster/MonsterSkill.h"
#include "platform/core/Math.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/ObjectRef.h"

class ActionRotation;
class ActionScale;

namespace sw {

class MonsterMove5104;
class MonsterWeaponNode;

// The final boss's weapon creature. Show releases it below the boss with its full life: it spins
// its blades (WpSpeed, WpSpeedUp, WpSpeedUpTime) and keeps between FollowMin and FollowMax of the
// role at FollowSpeed. The first accepted blow sends it home: blades hidden, collider off, it
// flies at BackSpeed toward the shield (_moveTarget), re-aimed every frame, and on arriving within
// _targetDistance (or within one frame's step) it hides and raises ActionMoveEnd. A creature that
// dies before it is home hides and raises ActionMoveEnd at once, so the boss still turns weak.
// Template settings: _renderRotation, _renderScale (the tweens on its sprite node).
class MonsterSkill5104 : public MonsterSkill {
 public:
  struct Param {
    float WpSpeed = 0;
    float WpSpeedUp = 0;
    float WpSpeedUpTime = 0;
    float FollowMax = 0;
    float FollowMin = 0;
    float FollowSpeed = 0;
    float BackSpeed = 0;
  };

  std::function<void()> ActionMoveEnd;

  void Init() override;
  void DoState() override {}
  void BeAttack() override;
  void InitMoveInfo(SceneObject* target, float distance);
  void Show(Vec3 pos);
  // The fight is won: it leaves the fight (GameFinish) where it is, blades hidden, still.
  void Finish();

  bool IsMoveToTarget() const { return _isMoveToTarget; }
  bool IsOut() const { return _isOut; }
  const Param& Params() const { return _tData; }
  MonsterMove5104* Move() const { return _move5104; }

  static void Reflect(TypeBuilder<MonsterSkill5104>& t);

  Ref<ActionRotation> _renderRotation;
  Ref<ActionScale> _renderScale;

 protected:
  void OnUpdate(float dt) override;

 private:
  void Arrive();
  void OnDie();

  MonsterWeaponNode* _weapon = nullptr;
  MonsterMove5104* _move5104 = nullptr;
  Param _tData;
  ObjectRef _moveTarget;
  float _targetDistance = 0;
  bool _isMoveToTarget = false;
  // Released and not yet home (or dead): ActionMoveEnd is still owed.
  bool _isOut = false;
  int _dieListener = 0;
};

}  // namespace sw
