#pragma once
#include <vector>

#include "actor/ActorMove.h"
#include "platform/core/Math.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/ObjectRef.h"
#include "tables/GTableEnums.h"

namespace sw {

class BeadCon;
class Rigidbody;
class ZKGhostEffect;

// The role's movement: keeps pace with the scrolling arena. Pushing up adds the walls' speed,
// pushing down the battle's down boost, both raised by the battle's speed-up percentage; with the
// stick released the role drifts up with the walls in battle and stands in the hub. It always
// counts as moving, so the physics step runs its velocity, zero or not. A bead multiplies the
// whole velocity, knock-back included.
class RoleMove : public ActorMove {
 public:
  void SetMoveWithScene(bool isMove);
  bool IsMoveWithScene() const { return _isMoveWithScene; }
  float BeadSpeedUp() const { return _beadSpeedUp; }
  void SetBeadSpeedUp(float factor);

  void Move(Vec2 dir) override;
  void CalculateSpeed(Vec2 dir) override;
  Vec2 FinalSpeed() const override;
  // Called before the model goes, so that nothing of it lingers (trails).
  virtual void DestroyClear() {}
  // Takes the speed multiplier from `bc` when `atts` names RoleSpeedUp.
  virtual void UpdateBeadAttribute(const BeadCon& bc, const std::vector<GTable::AttributeID>& atts);

  template <class T>
  static void Reflect(TypeBuilder<T>& t) {
    ActorMove::Reflect(t);
  }

 protected:
  // The body the step moves (found above this object when none was given); null without one.
  Rigidbody* MoveBody();
  // The game clock's fixed delta: 0 while paused.
  float FixedDelta();
  // Moves the body by `velocity` for one step of `dt`.
  void StepBody(Vec2 velocity, float dt);

  bool _isMoveWithScene = false;
  float _beadSpeedUp = 1;
};

// The move component of a sprinting role: a sprint rushes along the last stick direction (up
// before any input) at a fixed speed, deaf to the stick, with an afterimage trail; a knock-back
// or a stop ends it. When it ends the role takes the last stick direction it was given.
// Template settings: _ghostEffect.
class RoleMove2 : public RoleMove {
 public:
  void StartSprint(float sp, float t);
  void EndSprint();
  bool IsSprint() const { return _isSprint; }
  Vec2 SprintSpeed() const { return _sprintSpeed; }
  float SprintTime() const { return _sprintTime; }  // seconds left
  Vec2 LastDirection() const { return _m_dir; }

  void CalculateSpeed(Vec2 dir) override;
  void Move(Vec2 dir) override;
  void StopMove() override;
  void Retreat(Vec2 dir) override;
  void DestroyClear() override;

  static void Reflect(TypeBuilder<RoleMove2>& t);

 protected:
  void OnFixedUpdate(float dt) override;

 private:
  void EnableGhost(bool isEnable);

  Ref<ZKGhostEffect> _ghostEffect;
  Vec2 _m_dir{0, 1};
  // The stick's latest direction, zero included, taken up again when a sprint ends.
  Vec2 _stickDir{};
  Vec2 _sprintSpeed{};
  bool _isSprint = false;
  float _sprintTime = 0;
};

// The move component of an accelerating role: for a while every stick direction moves it
// _accScale times as fast, with an afterimage trail.
// Template settings: _ghostEffect.
class RoleMove4 : public RoleMove {
 public:
  void StartAccelerate(float scale, float t);
  void EndAccelerate();
  bool IsAccelerate() const { return _isAcc; }
  float AccScale() const { return _accScale; }
  float AccTime() const { return _accTime; }  // seconds left

  void Move(Vec2 dir) override;
  void StopMove() override;
  void CalculateSpeed(Vec2 dir) override;
  void DestroyClear() override;

  static void Reflect(TypeBuilder<RoleMove4>& t);

 protected:
  void OnFixedUpdate(float dt) override;

 private:
  void EnableGhost(bool isEnable);

  Ref<ZKGhostEffect> _ghostEffect;
  bool _isAcc = false;
  float _accScale = 1;
  float _accTime = 0;
  // Whether the velocity in use carries the acceleration factor.
  bool _isScaled = false;
};

}  // namespace sw
