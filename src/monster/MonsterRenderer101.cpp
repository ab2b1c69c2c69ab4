/*
 * Plays a flower's death as two tweens and a landing. PlayDie swaps the live body for the dead one
 * and starts the flight and the hop together, both lasting kFlyTime; the end of the hop calls
 * Landed, which starts the fade and reports the landing. Missing scene parts are skipped, except
 * that without a hop tween Landed runs at once.
 */
#include "monster/MonsterRenderer101.h"

#include "actor/ActorBase.h"
#include "fx/ActionJump.h"
#include "fx/ActionMove.h"
#include "fx/ActionSpriteColor.h"
#include "platform/core/Random.h"
#include "platform/core/Reflect.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"

namespace sw {

void MonsterRenderer101::Reflect(TypeBuilder<MonsterRenderer101>& t) {
  MonsterRenderer::Reflect(t);
  t.Field("_tranHua", &MonsterRenderer101::_tranHua)
      .Field("_nodeRenderer", &MonsterRenderer101::_nodeRenderer)
      .Field("_nodeShadow", &MonsterRenderer101::_nodeShadow)
      .Field("_nodeDie", &MonsterRenderer101::_nodeDie)
      .Field("_actionDieMove", &MonsterRenderer101::_actionDieMove)
      .Field("_actionDieJump", &MonsterRenderer101::_actionDieJump)
      .Field("_actionDieColor", &MonsterRenderer101::_actionDieColor);
}

void MonsterRenderer101::PlayHit(Vec3 hitPos) { MonsterRenderer::PlayHit(hitPos); }

void MonsterRenderer101::PlayDie(Vec3 hitPos) {
  MonsterRenderer::PlayDie(hitPos);
  const SceneObject* bloom = _tranHua.Get();
  AddEffect(GTable::EffectID::Boom_Hua_101, bloom ? Vec3(bloom->Position()) : ActorPosition());
  if (SceneObject* body = _nodeRenderer.Get()) body->SetActive(false);
  if (SceneObject* shadow = _nodeShadow.Get()) shadow->SetActive(false);
  // The tweens sit on and below this node, so it is shown before they start.
  if (SceneObject* dead = _nodeDie.Get()) dead->SetActive(true);
  // Straight away from the blow; a blow on the centre leaves it hopping in place.
  const Vec2 away = (ActorPosition().xy() - hitPos.xy()).Normalized();
  const float d = GetEngine().Random().Range(1.0f, 2.0f);
  if (ActionMove* move = _actionDieMove.Get()) {
    move->SetIsWorldSpace(false);
    // A blow from straight left gives (1, 0) for away; with d at 1.5 the flight ends at local
    // (1.5, 0).
    move->Play(ActionMove::ActionType::SINGLE, Vec3(), Vec3(away * d), kFlyTime, false);
  }
  if (ActionJump* hop = _actionDieJump.Get()) {
    hop->SetIsWorldSpace(false);
    // The callback holds a plain this, so the renderer must still exist when the hop ends.
    hop->Play(Vec3(kHopStart), Vec3(), kHopHeight, kFlyTime, [this] { Landed(); });
  } else {
    Landed();
  }
}

void MonsterRenderer101::Landed() {
  _isLanded = true;
  if (ActionSpriteColor* fade = _actionDieColor.Get()) fade->StartAction();
  // The dead flower has flown off from the actor, so its own position is reported first.
  const SceneObject* dead = _nodeDie.Get();
  DoDieLanding(dead ? Vec3(dead->Position()) : ActorPosition(), kLandingRadius);
}

SW_REGISTER_COMPONENT(MonsterRenderer101);

}  // namespace sw
