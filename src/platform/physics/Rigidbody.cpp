/*
 * Connects a body component to the Box2D body that PhysicsWorld keeps for it through record_.
 * Enabling and disabling add and remove the record. Setters for settings store the value in the
 * component and also pass it to a live body, while velocities go to one place or the other. Move
 * requests are only noted here, for the next step to carry out. Pose getters choose between the
 * Box2D pose and the object's transform.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/physics/detail/PhysicsInternal.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Engine.h"
#include "platform/core/Reflect.h"
#include "platform/scene/SceneObject.h"

namespace sw {

namespace {
// Null without a record, with a dead one, or while the record has no b2Body yet; callers then use
// the component's own fields or do nothing.
b2Body* BodyOf(const PhysicsBodyRecord* rec) { return rec && !rec->dead ? rec->body : nullptr; }

// The object (or an ancestor) was moved through its transform since the body took its pose: the
// next step starts from that pose, so it is the one to report until then.
bool MovedSincePose(const PhysicsBodyRecord& rec) {
  // The owner's own version is the cheap test, so it comes first. The ancestor chain is compared
  // only if there is a parent now or was one when the pose was taken, which also catches an object
  // that has lost its parent.
  const SceneObject& o = *rec.owner;
  if (o.TransformVersion() != rec.ownVersion) return true;
  return (rec.hasParent || o.Parent()) && PhysicsAncestorsSig(o) != rec.ancestorsSig;
}
}  // namespace

void Rigidbody::OnEnable() {
  if (PhysicsWorld* world = GetEngine().Physics()) world->impl_->AddBody(*this);
}

void Rigidbody::OnDisable() {
  PhysicsWorld* world = GetEngine().Physics();
  if (world && record_) world->impl_->RemoveBody(*this);
  // Dropped so that a request made before switching off is not carried out after switching on
  // again.
  hasMovePosition_ = hasMoveRotation_ = false;
}

void Rigidbody::SetType(BodyType type) {
  if (type == type_) return;
  type_ = type;
  if (b2Body* body = BodyOf(record_)) {
    body->SetType(type == BodyType::Dynamic ? b2_dynamicBody
                  : type == BodyType::Kinematic ? b2_kinematicBody
                                                : b2_staticBody);
    // The contact pass reads this copy of the type, so it must change together with the b2Body's.
    record_->isStatic = type == BodyType::Static;
    // Whether it meets static colliders changed: its trigger pairs are looked at again.
    for (PhysicsColliderRecord* c : record_->colliders) c->dirty = true;
  }
}

void Rigidbody::MovePosition(Vec2 worldPosition) {
  // Without a record the request is dropped, not kept for later. Otherwise the last call before
  // the step wins.
  if (!record_) return;
  movePosition_ = Finite(worldPosition);
  hasMovePosition_ = true;
}

void Rigidbody::MoveRotation(float worldDegrees) {
  if (!record_) return;
  moveRotation_ = Finite(worldDegrees);
  hasMoveRotation_ = true;
}

Vec2 Rigidbody::Position() const {
  b2Body* body = BodyOf(record_);
  if (body && !MovedSincePose(*record_)) return {body->GetPosition().x, body->GetPosition().y};
  return Object().Position();
}

float Rigidbody::Rotation() const {
  b2Body* body = BodyOf(record_);
  // Box2D's angle is in radians and keeps growing over full turns, hence the conversion and the
  // wrap.
  if (body && !MovedSincePose(*record_)) return WrapAngle(body->GetAngle() * kRadToDeg);
  return Object().Rotation();
}

Vec2 Rigidbody::Velocity() const {
  if (b2Body* body = BodyOf(record_)) return {body->GetLinearVelocity().x, body->GetLinearVelocity().y};
  return velocity_;
}

void Rigidbody::SetVelocity(Vec2 velocity) {
  velocity = Finite(velocity);
  if (b2Body* body = BodyOf(record_)) {
    // A move request in flight keeps its travel; the new velocity holds after the step.
    if (record_->restoreVelocity) record_->savedVelocity = {velocity.x, velocity.y};
    else body->SetLinearVelocity({velocity.x, velocity.y});
  } else {
    velocity_ = velocity;
  }
}

float Rigidbody::AngularVelocity() const {
  if (b2Body* body = BodyOf(record_)) return body->GetAngularVelocity() * kRadToDeg;
  return angularVelocity_;
}

void Rigidbody::SetAngularVelocity(float degreesPerSecond) {
  degreesPerSecond = Finite(degreesPerSecond);
  if (b2Body* body = BodyOf(record_)) {
    // Box2D works in radians: 180 degrees per second is stored as about 3.14.
    if (record_->restoreAngular) record_->savedAngular = degreesPerSecond * kDegToRad;
    else body->SetAngularVelocity(degreesPerSecond * kDegToRad);
  } else {
    angularVelocity_ = degreesPerSecond;
  }
}

void Rigidbody::AddForce(Vec2 force) {
  force = Finite(force);
  // The true wakes a sleeping body, which would otherwise ignore the force. Without a body the
  // force is lost.
  if (b2Body* body = BodyOf(record_)) body->ApplyForceToCenter({force.x, force.y}, true);
}

void Rigidbody::AddImpulse(Vec2 impulse) {
  impulse = Finite(impulse);
  if (b2Body* body = BodyOf(record_)) body->ApplyLinearImpulseToCenter({impulse.x, impulse.y}, true);
}

void Rigidbody::SetGravityScale(float scale) {
  gravityScale_ = Finite(scale, 1);
  if (b2Body* body = BodyOf(record_)) body->SetGravityScale(gravityScale_);
}

void Rigidbody::SetFixedRotation(bool fixed) {
  fixedRotation_ = fixed;
  if (b2Body* body = BodyOf(record_)) body->SetFixedRotation(fixed);
}

void Rigidbody::SetLinearDamping(float damping) {
  // A negative damping would speed the body up, so -0.5 becomes 0.
  linearDamping_ = std::max(0.0f, Finite(damping));
  if (b2Body* body = BodyOf(record_)) body->SetLinearDamping(linearDamping_);
}

void Rigidbody::SetAngularDamping(float damping) {
  angularDamping_ = std::max(0.0f, Finite(damping));
  if (b2Body* body = BodyOf(record_)) body->SetAngularDamping(angularDamping_);
}

float Rigidbody::Mass() const {
  b2Body* body = BodyOf(record_);
  return body ? body->GetMass() : 0.0f;
}

bool Rigidbody::IsAwake() const {
  b2Body* body = BodyOf(record_);
  return body && body->IsAwake();
}

void Rigidbody::WakeUp() {
  if (b2Body* body = BodyOf(record_)) body->SetAwake(true);
}

// Velocities and move requests are run-time state and are not listed.
void Rigidbody::Reflect(TypeBuilder<Rigidbody>& t) {
  t.Field("bodyType", &Rigidbody::type_)
      .Field("gravityScale", &Rigidbody::gravityScale_)
      .Field("fixedRotation", &Rigidbody::fixedRotation_)
      .Field("linearDamping", &Rigidbody::linearDamping_)
      .Field("angularDamping", &Rigidbody::angularDamping_);
}

SW_REGISTER_COMPONENT(Rigidbody);

}  // namespace sw
