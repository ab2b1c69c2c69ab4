/*
 * Flies a missile straight up for _timeUp, then homes it on one monster picked at random from the
 * visible area. OnUpdate drives both phases; PickTarget runs once at the change, and Follow
 * steers, moves and strikes. The target is held as a registry id and looked up every frame, so one
 * that disappears is noticed. The object's rotation doubles as the current heading, which is why
 * Init faces the missile up before any steering.
 */
#include "bullet/BU1010Missile.h"

#include <cmath>
#include <numbers>

#include "actor/ActorManager.h"
#include "fx/EffectManager.h"
#include "level/EnvManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Random.h"
#include "platform/core/Reflect.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "userdata/GUserData.h"

namespace sw {

namespace {

constexpr const char* kEndTimer = "BU1010Missile.End";
constexpr float kNear = 0.00001f;

// One list for every missile: a pick is over before the next begins, and a shared list stops
// growing once it has held the busiest screen.
ActorManager::ActorList& Candidates() {
  static ActorManager::ActorList list;
  return list;
}

// Degrees counter-clockwise from +x: (1, 0) gives 0 and (0, 1) gives 90.
float AngleOf(Vec2 d) { return std::atan2(d.y, d.x) * 180.0f / std::numbers::pi_v<float>; }

}  // namespace

void BU1010Missile::Reflect(TypeBuilder<BU1010Missile>& t) {
  BulletBase::Reflect(t);
  t.Field("_timeUp", &BU1010Missile::_timeUp);
}

void BU1010Missile::Init(const Info& in) {
  BulletBase::Init(in);
  _moveState = MoveState::MoveUp;
  _target = 0;
  _timeCur = 0;
  Face({0, 1});
  EndAfter(kEndTimer, kLifeTime);
}

void BU1010Missile::Reset() {
  BulletBase::Reset();
  CancelInvoke(kEndTimer);
  _moveState = MoveState::None;
  _target = 0;
}

void BU1010Missile::Face(Vec2 dir) {
  // Written as a negated comparison so that NaN is refused along with a zero vector; the old
  // rotation then stays.
  if (!(dir.x * dir.x + dir.y * dir.y > 0) || !std::isfinite(dir.x) || !std::isfinite(dir.y)) return;
  Object().SetRotation(AngleOf(dir));
}

void BU1010Missile::OnUpdate(float) {
  if (!IsFlying()) return;
  const float dt = GameDelta();
  switch (_moveState) {
    case MoveState::MoveUp:
      Object().SetPosition(Object().Position() + Vec2{0, _info.Speed * dt});
      Face({0, 1});
      _timeCur += dt;
      // The frame that reaches _timeUp still makes its upward move; homing starts on the next one.
      if (_timeUp <= _timeCur) {
        _timeCur = 0;
        _moveState = MoveState::Follow;
        PickTarget();
      }
      return;
    case MoveState::Follow:
      Follow(dt);
      return;
    case MoveState::None:
      return;
  }
}

void BU1010Missile::PickTarget() {
  ActorManager* registry = ActorManager::Existing();
  if (registry) {
    Vec3 center;
    // The search box comes from the level's view if there is one, else the main camera, else the
    // design size at 100 pixels to a unit around the origin.
    Vec2 size{Camera::kDesignWidth / 100, Camera::kDesignHeight / 100};
    if (EnvManager* env = EnvManager::Instance()) {
      center = env->CameraPosition();
      size = env->ScreenWorldSize();
    } else if (Camera* camera = GetEngine().Cameras().Main()) {
      center = Vec3(camera->Object().Position());
      size = camera->ViewportToWorld({1, 1}) - camera->ViewportToWorld({0, 0});
    }
    // The difference of two viewport corners can be negative on an axis, while a box needs
    // positive sides.
    size = {std::abs(size.x), std::abs(size.y)};
    registry->ActorInBox(center, size, ActorBase::Type::Monster, 0, Candidates());
  }
  ActorManager::ActorList& candidates = Candidates();
  // With nothing to chase the missile ends here, effect and sound included, rather than flying on.
  if (!registry || candidates.empty()) {
    candidates.clear();
    Finish();
    return;
  }
  const int pick = GetEngine().Random().Range(0, static_cast<int>(candidates.size()));
  _target = candidates[static_cast<size_t>(pick)]->InstanceID();
  // Emptied after each pick so the shared list holds no actor pointers between frames.
  candidates.clear();
}

void BU1010Missile::Follow(float dt) {
  ActorManager* registry = ActorManager::Existing();
  ActorBase* target = registry ? registry->GetActor(_target) : nullptr;
  // A target gone from the registry counts as dead.
  if (!target || target->IsDie()) {
    Finish();
    return;
  }
  const Vec2 at = Object().Position();
  const Vec3 goal = target->GetPosition();
  const Vec2 to = goal.xy() - at;
  const float distance = to.Length();
  if (distance < kHitDistance) {
    // The attack is copied and the missile finished before the blow, so whatever the blow sets off
    // finds this missile already ended.
    const int atk = _info.Atk;
    Finish();
    target->BeAttack(atk, goal, Type::Bullet);
    return;
  }
  const Vec2 desired = distance < kNear ? Vec2{} : to * (1 / distance);
  const float angle = Object().Rotation() * std::numbers::pi_v<float> / 180.0f;
  const Vec2 right{std::cos(angle), std::sin(angle)};
  // Steers by moving the heading towards the wanted direction by at most kTurnRate * dt. With
  // heading (0, 1), wanted (1, 0) and a step of 0.1, the turn (1, -1) shrinks to about (0.07,
  // -0.07), giving (0.07, 0.93), or some 86 degrees. That vector is not normalised, so a turning
  // missile covers a little less ground, here 0.93 of a full step.
  Vec2 turn = desired - right;
  const float step = kTurnRate * dt;
  const float turnLength = turn.Length();
  if (turnLength > step && turnLength > 0) turn = turn * (step / turnLength);
  const Vec2 dir = right + turn;
  Face(dir);
  Object().SetPosition(at + dir * (_info.Speed * dt));
}

// Used when the missile hits, loses its target or finds none; unlike TimeUp it plays the hit
// sound. The position is taken before End.
void BU1010Missile::Finish() {
  _target = 0;
  _moveState = MoveState::None;
  const Vec2 at = Object().Position();
  if (EffectManager* fx = EffectManager::Instance()) fx->AddEffect(GTable::EffectID::Disappear1, at);
  End();
  if (GUserData* data = GUserData::Running()) data->DAudio().PlaySound(GTable::AudioID::Hit2);
}

// Clears the target and state as Finish does, but ends without a sound.
void BU1010Missile::TimeUp() {
  _target = 0;
  _moveState = MoveState::None;
  if (EffectManager* fx = EffectManager::Instance()) fx->AddEffect(GTable::EffectID::Disappear1, Object().Position());
  End();
}

SW_REGISTER_COMPONENT(BU1010Missile);

}  // namespace sw
