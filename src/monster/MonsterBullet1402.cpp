/*
 * Flies a bubble at the role or back to its owner and reports how the flight ends. StartAction
 * sets it going, each update steers it afresh at its target, and a contact either ends it on the
 * role or turns it to Back, after which the update ends it at the owner. In state None, updates
 * and contacts do nothing. Both callbacks run after End, so a listener finds the bubble idle and
 * can start it again.
 */
#include "monster/MonsterBullet1402.h"

#include "actor/ActorBase.h"
#include "actor/ActorManager.h"
#include "fx/EffectManager.h"
#include "platform/core/Reflect.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactEvent.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "role/RoleManager.h"
#include "userdata/GUserData.h"

namespace sw {

namespace {
// Indexed by the State value, so the order must follow the enum: 0 None, 1 FollowRole, 2 Back.
constexpr const char* kStateNames[] = {"None", "FollowRole", "Back"};
}

void MonsterBullet1402::Reflect(TypeBuilder<MonsterBullet1402>& t) {
  t.Field("_selfCol", &MonsterBullet1402::_selfCol)
      .Field("_nodeFollow", &MonsterBullet1402::_nodeFollow)
      .Field("_nodeBack", &MonsterBullet1402::_nodeBack)
      .Field("_followSpeed", &MonsterBullet1402::_followSpeed)
      .Field("_backSpeed", &MonsterBullet1402::_backSpeed);
}

void MonsterBullet1402::SetBulletState(State s) {
  // Setting the same state again is dropped, so the trace gets one entry per change.
  if (s == _state) return;
  _state = s;
  Trace& trace = GetEngine().GetTrace();
  if (trace.IsOpen()) {
    trace.Write("monster", {{"family", 1402}, {"bubble", kStateNames[static_cast<int>(s)]}});
  }
}

void MonsterBullet1402::Look(bool back) {
  if (SceneObject* f = _nodeFollow.Get()) f->SetActive(!back);
  if (SceneObject* b = _nodeBack.Get()) b->SetActive(back);
}

void MonsterBullet1402::StartAction(Vec3 position) {
  Object().SetActive(true);
  Object().SetPosition(position.xy());
  if (Rigidbody* body = Object().GetComponent<Rigidbody>()) body->MovePosition(position.xy());
  _velocity = {};
  Look(false);
  SetBulletState(State::FollowRole);
}

void MonsterBullet1402::End() {
  SetBulletState(State::None);
  _velocity = {};
  Object().SetActive(false);
}

void MonsterBullet1402::OnUpdate(float /*dt*/) {
  if (_state == State::None) return;
  GUserData* data = GUserData::Running();
  const float dt = data ? data->DTime().TimeDelta() : 0.f;
  const Vec2 at = Object().Position();
  // With no role or owner to head for, the target stays the bubble's own place and the direction
  // comes out zero.
  Vec2 target = at;
  float speed = 0;
  if (_state == State::FollowRole) {
    RoleManager* roles = RoleManager::Instance();
    if (roles && roles->RoleActor()) target = roles->RolePosition().xy();
    speed = _followSpeed;
  } else {
    if (TranOwner) target = TranOwner->Position();
    speed = _backSpeed;
  }
  // At rest on its target the direction is zero, and so is its facing angle.
  const Vec2 dir = (target - at).Normalized();
  if (_state == State::Back) {
    // Ends the flight before it can overshoot: at speed 10 and a frame of 0.02 the step is 0.2, so
    // a bubble 0.15 away counts as home. Without an owner the distance is 0 and it ends at once.
    if ((target - at).Length() <= speed * dt) {
      End();
      if (ActionBackEnd) ActionBackEnd();
      return;
    }
    _velocity = dir * speed;
  } else {
    // Only the flight toward the role goes through the battle's speed rule; the way back uses the
    // plain speed.
    _velocity = data ? Finite(data->DBattle().MoveSpeed(speed, dir).xy()) : dir * speed;
  }
  const Vec2 next = at + _velocity * dt;
  Object().SetPosition(next);
  if (Rigidbody* body = Object().GetComponent<Rigidbody>()) body->MovePosition(next);
  // A bubble at rest has no heading to face, so it keeps its last rotation.
  if (_velocity.x != 0 || _velocity.y != 0) Object().SetRotation(Vec2::SignedAngle(Vec2(1, 0), _velocity));
}

void MonsterBullet1402::OnTriggerEnter(const ContactEvent& e) {
  if (_state == State::None) return;
  const ActorManager* registry = ActorManager::Existing();
  ActorBase* other = registry ? registry->GetActor(e.objectId) : nullptr;
  if (!other) return;
  // Both cases ask for FollowRole, so a bubble on its way back neither hurts the role nor is
  // batted again.
  if (other->ActorType == ActorBase::Type::Role && _state == State::FollowRole) {
    const Vec2 p = e.collider ? e.collider->ClosestPoint(Object().Position()) : Object().Position();
    if (EffectManager* fx = EffectManager::Instance()) fx->AddEffect(GTable::EffectID::Hit_Boom_1, p);
    End();
    if (ActionAttack) ActionAttack(e.objectId, Vec3(p));
  } else if (other->ActorType == ActorBase::Type::Weapon && _state == State::FollowRole) {
    Look(true);
    SetBulletState(State::Back);
    if (GUserData* data = GUserData::Running()) data->DAudio().PlaySound(GTable::AudioID::Hit1);
  }
}

SW_REGISTER_COMPONENT(MonsterBullet1402);

}  // namespace sw
