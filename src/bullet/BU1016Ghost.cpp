/*
 * Steers a ghost with a loop of two states: Search asks the registry for the closest monster,
 * Follow moves toward it, and losing the target leads back to Search. Keeping an id instead of a
 * pointer means a monster that has left the registry is simply not found. A strike or the lifetime
 * timer ends the flight through EndQuietly.
 */
#include "bullet/BU1016Ghost.h"

#include "actor/ActorManager.h"
#include "fx/EffectManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Reflect.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"

namespace sw {

namespace {
constexpr const char* kEndTimer = "BU1016Ghost.End";
}  // namespace

void BU1016Ghost::Reflect(TypeBuilder<BU1016Ghost>& t) {
  BulletBase::Reflect(t);
  t.Field("_renderer", &BU1016Ghost::_renderer);
}

void BU1016Ghost::Init(const Info& in) {
  BulletBase::Init(in);
  _searchRange = 0;
  if (const float* range = std::any_cast<float>(&in.Extra)) _searchRange = *range;
  _moveState = MoveState::Search;
  _monster = 0;
  EndAfter(kEndTimer, kLifeTime);
}

void BU1016Ghost::OnUpdate(float) {
  if (!IsFlying()) return;
  ActorManager* registry = ActorManager::Existing();
  if (!registry) return;
  if (_moveState == MoveState::Search) {
    // The engine's frame count is shared, so ghosts search on the same frames, such as 10, 20 and
    // 30, whatever their launch time. The frame that finds a target goes on to follow it at once.
    if (GetEngine().GetClock().frame % kSearchEvery != 0) return;
    Vec3 point;
    ActorBase* found = nullptr;
    if (!registry->ClosestActor(GetPosition(), _searchRange, Type::Monster, point, found) || !found) return;
    _monster = found->InstanceID();
    _moveState = MoveState::Follow;
  }
  if (_moveState != MoveState::Follow) return;
  ActorBase* monster = registry->GetActor(_monster);
  if (!monster || monster->IsDie()) {
    _monster = 0;
    _moveState = MoveState::Search;
    return;
  }
  const Vec2 at = monster->GetPosition().xy();
  const Vec2 to = at - Object().Position();
  if (to.Length() < kStrikeDistance) {
    monster->BeAttack(_info.Atk, Vec3(at), Type::Bullet);
    EndQuietly();
    return;
  }
  const float step = _info.Speed * GameDelta();
  // The step is cut to the distance left, so the ghost does not fly past: with 0.6 units to go and
  // a step of 0.8 it moves 0.6, and strikes on the next update.
  Object().Translate(to.Length() <= step ? to : to.Normalized() * step);
  if (SpriteRenderer* look = _renderer.Get(); look && to.x != 0) look->flipX = to.x < 0;
}

void BU1016Ghost::TimeUp() { EndQuietly(); }

void BU1016Ghost::EndQuietly() {
  _moveState = MoveState::None;
  _monster = 0;
  if (EffectManager* fx = EffectManager::Instance()) fx->AddEffect(GTable::EffectID::Disappear1, Object().Position());
  End();
}

void BU1016Ghost::Reset() {
  BulletBase::Reset();
  _moveState = MoveState::None;
  _monster = 0;
  CancelInvoke(kEndTimer);
}

SW_REGISTER_COMPONENT(BU1016Ghost);

}  // namespace sw
