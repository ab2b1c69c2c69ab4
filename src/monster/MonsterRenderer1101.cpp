/*
 * Runs a monster's hit and death looks. A hit starts a clip and a colour flash, and the clip's
 * AnimationHitEnd event brings the idle clip back. A death stops the clip, hides the live parts
 * and throws the flying body along a jump; Landed then swaps it for the ground body and adds the
 * landing effects. _isFlying and _isLanded mark the stage the death has reached.
 */
#include "monster/MonsterRenderer1101.h"

#include "actor/ActorBase.h"
#include "fx/ActionJump.h"
#include "fx/ActionSpriteColor.h"
#include "fx/EffectManager.h"
#include "fx/SpriteFillColor.h"
#include "platform/core/Random.h"
#include "platform/core/Reflect.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"

namespace sw {

void MonsterRenderer1101::Reflect(TypeBuilder<MonsterRenderer1101>& t) {
  MonsterRenderer::Reflect(t);
  t.Field("_animation", &MonsterRenderer1101::_animation)
      .Field("_aniIdle", &MonsterRenderer1101::_aniIdle)
      .Field("_aniHit", &MonsterRenderer1101::_aniHit)
      .Field("_fillColors", &MonsterRenderer1101::_fillColors)
      .Field("_nodeDieHide", &MonsterRenderer1101::_nodeDieHide)
      .Field("_nodeDieFly", &MonsterRenderer1101::_nodeDieFly)
      .Field("_nodeDie", &MonsterRenderer1101::_nodeDie)
      .Field("_actionFly", &MonsterRenderer1101::_actionFly)
      .Field("_actionDieColor", &MonsterRenderer1101::_actionDieColor);
}

void MonsterRenderer1101::PlayHit(Vec3 hitPos) {
  MonsterRenderer::PlayHit(hitPos);
  if (ClipPlayer* clips = _animation.Get()) clips->Play(_aniHit);
  for (const Ref<SpriteFillColor>& fill : _fillColors) {
    if (SpriteFillColor* f = fill.Get()) f->FillStart(kFlashTime);
  }
  DoHitEffect(hitPos);
}

void MonsterRenderer1101::AnimationHitEnd() {
  // A dead monster must not go back to its idle clip.
  if (Actor && Actor->IsDie()) return;
  if (ClipPlayer* clips = _animation.Get()) clips->Play(_aniIdle);
  EndHit();
}

void MonsterRenderer1101::OnClipEvent(std::string_view name) {
  if (name == "AnimationHitEnd") AnimationHitEnd();
}

void MonsterRenderer1101::PlayDie(Vec3 hitPos) {
  MonsterRenderer::PlayDie(hitPos);
  if (ClipPlayer* clips = _animation.Get()) clips->Stop();
  for (const Ref<SpriteFillColor>& fill : _fillColors) {
    if (SpriteFillColor* f = fill.Get()) f->FillEnd();
  }
  for (const ObjectRef& node : _nodeDieHide) {
    if (SceneObject* o = node.Get()) o->SetActive(false);
  }
  // The ground body stays hidden until Landed, so the two dead bodies are not shown together.
  if (SceneObject* ground = _nodeDie.Get()) ground->SetActive(false);
  if (SceneObject* fly = _nodeDieFly.Get()) fly->SetActive(true);
  _isFlying = true;
  ActionJump* jump = _actionFly.Get();
  if (jump) {
    const Vec2 from = jump->Object().Position();
    // Away from the blow; a blow on the centre drops the body where it stood.
    const Vec2 away = (ActorPosition().xy() - hitPos.xy()).Normalized();
    // A body at (2, 0) struck at (1, 0) has away = (1, 0), so it lands at (2 + d, 0).
    const float d = GetEngine().Random().Range(kFlyMin, kFlyMax);
    jump->SetIsWorldSpace(true);
    jump->Play(Vec3(from), Vec3(from + away * d), kFlyHeight, kFlyTime, [this] { Landed(); });
  }
  DoDieEffect(hitPos);
  // With no jump there is no callback to call Landed, so it runs here, still after the death
  // effect.
  if (!jump) Landed();
}

void MonsterRenderer1101::Landed() {
  _isFlying = false;
  _isLanded = true;
  if (SceneObject* fly = _nodeDieFly.Get()) fly->SetActive(false);
  SceneObject* ground = _nodeDie.Get();
  if (ground) ground->SetActive(true);
  const ActionJump* jump = _actionFly.Get();
  // The landing effects belong where the jump left the body, not where the monster died; the
  // actor's position serves when there was no jump.
  const Vec2 at = jump ? jump->Object().Position() : ActorPosition().xy();
  if (EffectManager* fx = EffectManager::Instance()) {
    if (EffectBase* land = fx->AddEffect(GTable::EffectID::Landing_1, at)) land->SetScale(kLandingScale);
  }
  if (ActionSpriteColor* fade = _actionDieColor.Get()) fade->StartAction();
  DoDieLanding(Vec3(at), kLandingRadius);
}

SW_REGISTER_COMPONENT(MonsterRenderer1101);

}  // namespace sw
