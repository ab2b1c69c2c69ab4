#include "actor/ActorMove.h"

#include "actor/ActorBase.h"
#include "platform/core/Reflect.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"
#include "userdata/GUserData.h"

namespace sw {
namespace {

// The running player-data hub, found by id; the tree is searched again at most once a frame
// while there is none, and none is ever made.
GUserData* RunningHub(Engine& engine) {
  static int hubId = 0;
  static const Engine* searchedIn = nullptr;
  static int64_t searchedAt = -1;
  if (hubId != 0) {
    if (auto* hub = ComponentCast<GUserData>(engine.FindComponent(hubId))) return hub;
    hubId = 0;
  }
  if (searchedIn == &engine && searchedAt == engine.FrameCount()) return nullptr;
  searchedIn = &engine;
  searchedAt = engine.FrameCount();
  GUserData* hub = GUserData::Running();
  if (hub) hubId = hub->InstanceId();
  return hub;
}

// The game clock's fixed step; the engine's own fixed step when no hub runs.
float GameFixedDelta(Engine& engine) {
  if (GUserData* hub = RunningHub(engine)) return hub->DTime().FixedTimeDelta();
  return engine.GetClock().fixedDeltaTime;
}

// The walls' scroll speed comes from the running hub's battle progress; with none, still walls.
const GUserBattle& Battle(Engine& engine) {
  if (GUserData* hub = RunningHub(engine)) return hub->DBattle();
  static const GUserBattle still;
  return still;
}

}  // namespace

void ActorMove::SetRigidbody(sw::Rigidbody* body) { _rigidbody = Ref<sw::Rigidbody>(body); }

sw::Rigidbody* ActorMove::GetRigidbody() const { return _rigidbody.Get(); }

void ActorMove::InitExtraData(const std::any& /*data*/) {}

void ActorMove::SetMoveSpeed(float speed) { MoveSpeed = speed; }

void ActorMove::InitRetreatSpeed(float speed, float time) {
  RetreatSpeed = speed;
  RetreatTime = time;
}

void ActorMove::DoCollision(Vec3 /*hitPoint*/) {}

void ActorMove::Move(Vec2 dir) {
  dir = Finite(dir);
  if (dir.x == 0 && dir.y == 0) {
    _isMoving = false;
    _moveSpeed = {};
    return;
  }
  _isMoving = true;
  CalculateSpeed(dir);
}

void ActorMove::StopMove() {
  _isMoving = false;
  _moveSpeed = {};
}

void ActorMove::CalculateSpeed(Vec2 dir) {
  _moveSpeed = Finite(Battle(GetEngine()).MoveSpeed(MoveSpeed, dir).xy());
}

void ActorMove::Retreat(Vec2 dir) {
  _retreatSpeed = Finite(dir * RetreatSpeed);
  CancelInvoke(kRetreatTimer);
  Invoke(kRetreatTimer, RetreatTime, [this] { ResetRetreatSpeed(); });
  _isRetreat = true;
}

void ActorMove::ResetRetreatSpeed() {
  _isRetreat = false;
  _retreatSpeed = {};
}

Vec2 ActorMove::FinalSpeed() const { return _moveSpeed + _retreatSpeed; }

void ActorMove::OnFixedUpdate(float /*dt*/) {
  if (Actor && Actor->ActorState == ActorBase::State::Die) return;
  if (!_isMoving && !_isRetreat) return;
  sw::Rigidbody* body = _rigidbody.Get();
  if (!body && _rigidbody.Id() == 0) {
    body = Object().GetComponentInParent<sw::Rigidbody>();
    _rigidbody = Ref<sw::Rigidbody>(body);
  }
  if (!body) return;
  const float dt = GameFixedDelta(GetEngine());
  body->MovePosition(body->Position() + FinalSpeed() * dt);
}

void ActorMove::Reflect(TypeBuilder<ActorMove>& t) {
  t.Field("MoveSpeed", &ActorMove::MoveSpeed)
      .Field("RetreatSpeed", &ActorMove::RetreatSpeed)
      .Field("RetreatTime", &ActorMove::RetreatTime);
}

SW_REGISTER_COMPONENT(ActorMove);

}  // namespace sw
