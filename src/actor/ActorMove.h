#pragma once
#include <any>

#include "platform/core/Math.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"

namespace sw {

class ActorBase;
class Rigidbody;

// Movement and knock-back of an actor through its rigid body. Every physics step a live actor
// that moves or is knocked back asks its body to travel FinalSpeed() times the game clock's
// fixed delta (0 while the game clock is paused). The knock-back ends on a named one-shot timer
// on the engine clock, which a pause does not hold.
// Template settings: MoveSpeed, RetreatSpeed, RetreatTime.
class ActorMove : public Component {
 public:
  ActorBase* Actor = nullptr;
  // World units per second: the actor's scalar speed.
  float MoveSpeed = 0;
  // Knock-back speed (world units per second) and duration (seconds).
  float RetreatSpeed = 0;
  float RetreatTime = 0;

  // The body it moves; the actor's initialisation assigns it. Left unassigned, the first body
  // at or above this component's object is taken when the first step needs one.
  void SetRigidbody(sw::Rigidbody* body);
  sw::Rigidbody* GetRigidbody() const;

  Vec2 CurrentMoveSpeed() const { return _moveSpeed; }
  Vec2 CurrentRetreatSpeed() const { return _retreatSpeed; }
  bool IsMoving() const { return _isMoving; }
  bool IsRetreat() const { return _isRetreat; }

  // Virtual operations, in slot order.
  // Kind-specific data handed over by a skill; nothing in the base.
  virtual void InitExtraData(const std::any& data);
  virtual void SetMoveSpeed(float speed);
  virtual void InitRetreatSpeed(float speed, float time);
  // A bounce off something solid; nothing in the base.
  virtual void DoCollision(Vec3 hitPoint);
  // Moves along `dir` (length up to 1); exactly zero stops. A running knock-back goes on.
  virtual void Move(Vec2 dir);
  virtual void StopMove();
  // The move velocity for `dir`, relative to the scrolling walls.
  virtual void CalculateSpeed(Vec2 dir);
  // Starts a knock-back of `dir` * RetreatSpeed for RetreatTime seconds, replacing a running one.
  virtual void Retreat(Vec2 dir);
  virtual void ResetRetreatSpeed();
  virtual Vec2 FinalSpeed() const;

  static constexpr const char* kRetreatTimer = "ResetRetreat";
  // The template settings, for this class and every kind derived from it.
  template <class T>
  static void Reflect(TypeBuilder<T>& t) {
    t.Field("MoveSpeed", &ActorMove::MoveSpeed)
        .Field("RetreatSpeed", &ActorMove::RetreatSpeed)
        .Field("RetreatTime", &ActorMove::RetreatTime);
  }

 protected:
  void OnFixedUpdate(float dt) override;

  Ref<sw::Rigidbody> _rigidbody;
  Vec2 _moveSpeed{};
  bool _isMoving = false;
  Vec2 _retreatSpeed{};
  bool _isRetreat = false;
};

}  // namespace sw
