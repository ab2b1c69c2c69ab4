/*
 * Lets a road sign be struck until it dies, then breaks it up. OnTableReady takes its life and
 * star count from the obstacle row, BeAttack passes damage on to ActorAttribute, and DoState
 * handles the Die state.
 */
#include "level/EnvRoadSigns.h"

#include "actor/ActorAttribute.h"
#include "actor/ActorCollider.h"
#include "fx/SpriteFillColor.h"
#include "platform/core/ComponentRegistry.h"
#include "tables/GTableObstacle.h"
#include "platform/core/Reflect.h"
#include "platform/render/ClipPlayer.h"

namespace sw {

void EnvRoadSigns::Reflect(TypeBuilder<EnvRoadSigns>& t) {
  EnvActor::Reflect(t);
  t.Field("_fillColor", &EnvRoadSigns::_fillColor)
      .Field("_animation", &EnvRoadSigns::_animation)
      .Field("_aniCollision", &EnvRoadSigns::_aniCollision)
      .Field("_aniDie", &EnvRoadSigns::_aniDie);
}

void EnvRoadSigns::OnTableReady(const GTable::Obstacle& row) {
  // Drawn once here and kept, so Star() already tells what DoState will drop.
  _star = DrawStar(row);
  if (ActorAttribute) ActorAttribute->Init(row.HP, 0);
}

void EnvRoadSigns::BeAttack(int damage, Vec3 hitPoint, Type /*actorType*/) {
  if (!IsStarted() || IsDie() || ActorState == State::GameFinish || IsHitGuard()) return;
  BeHit();
  PlaySound(GTable::AudioID::Mutou);
  if (ActorAttribute) ActorAttribute->BeAttack(damage);
  // A blow that kills skips the collision clip, since DoDie has its own; the wave is shown either
  // way.
  if (!IsDie()) DoCollision();
  AddEffect(GTable::EffectID::Hit_Wave_1, hitPoint);
}

void EnvRoadSigns::PlayClip(const std::string& name) {
  if (ClipPlayer* player = _animation.Get(); player && !name.empty()) player->Play(name);
}

void EnvRoadSigns::DoCollision() {
  if (SpriteFillColor* fill = _fillColor.Get()) fill->FillStart(0.2f);
  PlayClip(_aniCollision);
}

void EnvRoadSigns::DoDie() {
  if (SpriteFillColor* fill = _fillColor.Get()) fill->FillStart(0.2f);
  PlayClip(_aniDie);
}

void EnvRoadSigns::DoState() {
  if (ActorState != State::Die) return;
  // The collider goes off at once, while the object stays 0.7 s longer so the die clip can be
  // seen.
  if (ActorCollider) ActorCollider->EnableCollider(false);
  DoDie();
  Invoke(kDestroySelf, 0.7f, [this] { DestroySelf(2); });
  DropStars(_star);
}

SW_REGISTER_COMPONENT(EnvRoadSigns);

}  // namespace sw
