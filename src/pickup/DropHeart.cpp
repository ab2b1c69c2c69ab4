/*
 * Carries a heart from its spill to the role. Init starts the spill, whose end callback sets
 * _isFly; from then on OnUpdate steps toward the current role and calls Collect once within
 * kCollectDistance. Collect grants the life, ends the drop and then plays spark and sound.
 */
#include "pickup/DropHeart.h"

#include <algorithm>

#include "fx/ActionJump.h"
#include "fx/ActionMove.h"
#include "fx/EffectManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Reflect.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "role/RoleActor.h"
#include "role/RoleManager.h"
#include "userdata/GUserData.h"

namespace sw {

namespace {

constexpr float kCollectDistance = 0.3f;

}  // namespace

void DropHeart::Reflect(TypeBuilder<DropHeart>& t) {
  DropBase::Reflect(t);
  t.Field("_actionMove", &DropHeart::_actionMove)
      .Field("_actionHeartJump", &DropHeart::_actionHeartJump)
      .Field("_tranHeart", &DropHeart::_tranHeart)
      .Field("_dropTime", &DropHeart::_dropTime)
      .Field("_flySpeed", &DropHeart::_flySpeed)
      .Field("_colorBoom", &DropHeart::_colorBoom);
}

// Keeps the sprite node's local position from the first call, which must come before a hop has
// moved the node. Init asks for it as it starts the spill, and Reset puts the node back there.
Vec2 DropHeart::RestOffset() {
  if (!_hasRest) {
    if (SceneObject* node = _tranHeart.Get()) _restOffset = node->LocalPosition();
    _hasRest = true;
  }
  return _restOffset;
}

void DropHeart::Init(Vec3 position) {
  StopTweens();
  DropBase::Init(position);
  _isFly = false;
  SpillInTwoLegs(_actionMove.Get(), _actionHeartJump.Get(), RestOffset(), _dropTime, [this] { _isFly = true; });
}

void DropHeart::Reset() {
  StopTweens();
  _isFly = false;
  if (SceneObject* node = _tranHeart.Get()) node->SetLocalPosition(RestOffset());
  DropBase::Reset();
}

void DropHeart::OnUpdate(float) {
  if (!_isFly) return;
  RoleManager* roles = RoleManager::Instance();
  // No role yet: the heart waits where it landed.
  if (!roles || !roles->CurrentRole()) return;
  const Vec2 to = roles->RolePosition().xy();
  const Vec2 at = Position().xy();
  const Vec2 dir = to - at;
  const float distance = dir.Length();
  const float step = std::max(0.f, Finite(_flySpeed) * GameDelta());
  // A negative speed gives a step of 0. With a step of 0.12, a heart 0.5 away moves 0.12 and one
  // 0.1 away lands exactly on the role. The comparison also catches a distance of 0, so the
  // division has a positive divisor.
  SetPosition(distance <= step ? to : at + dir * (step / distance));
  if (Vec2::Distance(Position().xy(), to) < kCollectDistance) Collect(to);
}

void DropHeart::Collect(Vec2 at) {
  RoleManager* roles = RoleManager::Instance();
  sw::RoleActor* role = roles ? roles->CurrentRole() : nullptr;
  GUserData* hub = GUserData::Running();
  // A dead role or user data that isn't ready gains nothing, yet the heart is still used up.
  if (role && !IsDeadRole(&role->ActorNode()) && hub && hub->IsInit()) hub->DRole().HPAdd(1);
  _isFly = false;
  End();
  if (EffectManager* fx = EffectManager::Instance()) {
    // The spark uses the position passed in, because the drop has already been ended by now.
    if (EffectBase* spark = fx->AddEffect(GTable::EffectID::Hit_Boom_1, at)) spark->SetColor(_colorBoom);
  }
  PlaySound(GTable::AudioID::DropHeart);
}

void DropHeart::StopTweens() {
  if (ActionMove* move = _actionMove.Get()) move->Stop();
  if (ActionJump* hop = _actionHeartJump.Get()) hop->StopAction();
}

SW_REGISTER_COMPONENT(DropHeart);

}  // namespace sw
