#pragma once
#include "platform/core/EnumInfo.h"
#include "platform/scene/Component.h"
#include "platform/core/Math.h"
#include "platform/core/ReflectFwd.h"

namespace sw {

class PhysicsWorld;
struct PhysicsBodyRecord;

// Dynamic bodies are pushed by contacts and gravity; kinematic bodies move only as told;
// static bodies never move by physics (moving their object still places them).
enum class BodyType { Dynamic = 0, Kinematic = 1, Static = 2 };

template <>
struct EnumInfo<BodyType> {
  using E = BodyType;
  static constexpr std::array entries{SW_ENUM_ENTRY(E, Dynamic), SW_ENUM_ENTRY(E, Kinematic), SW_ENUM_ENTRY(E, Static)};
};

// A 2D rigid body on a scene object; the colliders on the object and below it (down to the next
// body) move with it. It takes part in physics while it is enabled and its object is active; a
// body switched off lets its colliders fall to the next body above or become static, and it
// starts at rest when switched on again.
//
// Pose: a body follows its object whenever the object (or an ancestor) is moved through its
// transform, and dynamic and kinematic bodies write their pose back to the object after each
// step. A body on a child of another body keeps its place relative to that parent.
// Template settings: bodyType ("Dynamic", "Kinematic", "Static"), gravityScale, fixedRotation,
// linearDamping, angularDamping.
class Rigidbody : public Component {
 public:
  BodyType Type() const { return type_; }
  void SetType(BodyType type);

  // Requests carried out by the next physics step: the body travels there during that step
  // (pushing dynamic bodies on its way) and keeps its own velocity afterwards. A request of
  // more than 2 units or a quarter turn in one step places the body there at once instead.
  // Rotation turns the shorter way. Static bodies ignore them.
  void MovePosition(Vec2 worldPosition);
  void MoveRotation(float worldDegrees);

  // World pose as physics sees it: the object's pose while out of physics, and once the object
  // has been moved through its transform, until the next step takes that pose over.
  Vec2 Position() const;
  float Rotation() const;

  Vec2 Velocity() const;
  void SetVelocity(Vec2 velocity);
  // Degrees per second, counter-clockwise.
  float AngularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);
  void AddForce(Vec2 force);
  void AddImpulse(Vec2 impulse);

  float GravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  bool FixedRotation() const { return fixedRotation_; }
  void SetFixedRotation(bool fixed);
  float LinearDamping() const { return linearDamping_; }
  void SetLinearDamping(float damping);
  float AngularDamping() const { return angularDamping_; }
  void SetAngularDamping(float damping);
  // From the colliders' densities; 0 out of physics.
  float Mass() const;
  bool IsAwake() const;
  void WakeUp();

  static void Reflect(TypeBuilder<Rigidbody>& t);

 protected:
  void OnEnable() final;
  void OnDisable() final;

 private:
  friend class PhysicsWorld;
  BodyType type_ = BodyType::Dynamic;
  float gravityScale_ = 1;
  bool fixedRotation_ = false;
  float linearDamping_ = 0;
  float angularDamping_ = 0;
  // Velocities kept while no physics body exists.
  Vec2 velocity_{};
  float angularVelocity_ = 0;
  bool hasMovePosition_ = false;
  bool hasMoveRotation_ = false;
  Vec2 movePosition_{};
  float moveRotation_ = 0;
  PhysicsBodyRecord* record_ = nullptr;
};

}  // namespace sw
