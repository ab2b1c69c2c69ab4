/*
 * Moves a pet after the role with a small state machine on the game clock. OnUpdate lets
 * BeforeFollow act first, then runs the step of the state the frame began in. UpdateFollow closes
 * in and hands over to UpdateFollowIdle, which alternates rests with short strolls until the role
 * gets too far away. Derived classes choose the clips and supply the StarGet step.
 */
#include "pet/PetBase.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Random.h"
#include "platform/render/ClipPlayer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "role/RoleManager.h"
#include "userdata/GUserData.h"

namespace sw {

namespace {

// The x and y of a uniform point inside the unit sphere.
Vec2 InsideUnitSphereXY(Random& random) {
  // Draws from the cube until a point falls inside the sphere, about two rounds on average.
  // Dropping z makes points near the centre likelier than an even draw over a disc would.
  for (;;) {
    const float x = random.Range(-1.f, 1.f);
    const float y = random.Range(-1.f, 1.f);
    const float z = random.Range(-1.f, 1.f);
    if (x * x + y * y + z * z <= 1.f) return {x, y};
  }
}

}  // namespace

Vec3 PetBase::Position() const { return Vec3(Object().Position()); }

void PetBase::SetPosition(Vec3 position) { Object().SetPosition(position.xy()); }

void PetBase::SetState(State s) {
  const bool walking = s == State::Follow || s == State::StarGet;
  const bool wasWalking = _state == State::Follow || _state == State::StarGet;
  _state = s;
  // Follow and StarGet share the walking clip, so switching between them does not restart it.
  if (walking && !wasWalking) PlayClip(WalkClip());
}

// At distance 5 this gives 1 + 9 * 5 / 10 = 5.5 units a second.
float PetBase::FollowSpeed(float d) { return 1.f + 9.f * std::min(std::max(d, 0.f), 10.f) / 10.f; }

bool PetBase::IsFacingRight() const {
  const SceneObject* node = _tranDirection.Get();
  return node && node->LocalScale().x < 0;
}

void PetBase::OnStart() {
  if (_hasDirectionScale) return;
  if (const SceneObject* node = _tranDirection.Get()) _directionScale = node->LocalScale();
  _hasDirectionScale = true;
}

float PetBase::GameDelta() const {
  GUserData* data = GUserData::Running();
  return data ? data->DTime().TimeDelta() : 0.f;
}

bool PetBase::RolePosition(Vec2& out) {
  RoleManager* roles = RoleManager::Instance();
  if (!roles || !roles->CurrentRole()) return false;
  out = roles->RolePosition().xy();
  return true;
}

void PetBase::PlayClip(int index) {
  ClipPlayer* clips = _animation.Get();
  if (!clips || index < 0 || index >= static_cast<int>(_aniNames.size())) return;
  clips->Play(_aniNames[static_cast<size_t>(index)]);
}

void PetBase::FaceRight(bool right) {
  SceneObject* node = _tranDirection.Get();
  if (!node) return;
  // Built from the stored scale's magnitude, so repeated calls cannot flip the sign back; a
  // negative x faces right.
  const float x = std::fabs(_directionScale.x);
  node->SetLocalScale({right ? -x : x, _directionScale.y});
}

bool PetBase::MoveToward(Vec2 target, float step) {
  const Vec2 from = Object().Position();
  const Vec2 gap = target - from;
  const float d = gap.Length();
  const bool reached = d <= step;
  // The last step lands exactly on the target instead of overshooting. Otherwise a gap of 5 with a
  // step of 0.1 covers a fiftieth of the way.
  const Vec2 to = reached || d <= 0 ? target : from + gap * (step / d);
  Object().SetPosition(to);
  // On arrival both x values are equal, so the pet keeps the way it was facing.
  if (to.x < target.x) FaceRight(true);
  else if (to.x > target.x) FaceRight(false);
  return reached;
}

void PetBase::OnUpdate(float) {
  if (_state == State::Idle) return;
  const float dt = GameDelta();
  if (dt <= 0) return;
  Vec2 role;
  if (!RolePosition(role)) return;
  // The following step of the state the frame began in runs even when BeforeFollow has just
  // changed it, and may change it again.
  const State began = _state;
  BeforeFollow(dt);
  switch (began) {
    case State::Follow: UpdateFollow(dt, role); break;
    case State::FollowIdle: UpdateFollowIdle(dt, role); break;
    case State::StarGet: UpdateStarGet(dt); break;
    case State::Idle: break;
  }
}

void PetBase::UpdateFollow(float dt, Vec2 role) {
  const float d = Vec2::Distance(Object().Position(), role);
  if (d < kRestDistance) {
    PlayClip(IdleClip());
    _isAtTarget = true;
    // Set directly, as the idle clip has already been started here.
    _state = State::FollowIdle;
    _followIdleTime = GetEngine().Random().Range(1.f, 3.f);
    return;
  }
  MoveToward(role, FollowSpeed(d) * dt);
}

void PetBase::UpdateFollowIdle(float dt, Vec2 role) {
  // Checked before the rest or stroll, so a departing role interrupts either.
  if (Vec2::Distance(Object().Position(), role) > kCatchUpDistance) {
    PlayClip(WalkClip());
    _state = State::Follow;
    return;
  }
  if (_isAtTarget) {
    _followIdleTime -= dt;
    if (_followIdleTime >= 0) return;
    Random& random = GetEngine().Random();
    _isAtTarget = false;
    // This is the length of the next rest: it does not run down during the stroll, only after
    // arrival.
    _followIdleTime = random.Range(3.f, 8.f);
    const Vec2 s = InsideUnitSphereXY(random);
    _followIdleTaget = Vec3(role.x + 1.5f * s.x, role.y + 1.5f * s.y, 0);
    PlayClip(WalkClip());
    return;
  }
  // A step of dt means strolling at 1 unit a second.
  if (MoveToward(_followIdleTaget.xy(), dt)) {
    _isAtTarget = true;
    PlayClip(IdleClip());
  }
}

}  // namespace sw
