/*
 * Plays the idle and hit clips of several monster families and flings the dead body away from the
 * blow. Init subscribes AnimationHitEnd to the clip player, so the event of a hit clip leads back
 * to idle while the actor lives. PlayDie swaps the live body for the dead looks and starts the
 * jump. The jump's callback, or PlayDie itself when there is no jump, runs Landed, which shows the
 * lying body and reports the landing. The family hooks run after the nodes have been switched.
 */
#include "monster/MonsterRendererDieFly.h"

#include "monster/MonsterRenderer1102.h"
#include "monster/MonsterRenderer1202.h"
#include "monster/MonsterRenderer1203.h"

#include "actor/ActorBase.h"
#include "fx/ActionJump.h"
#include "fx/ActionSpriteColor.h"
#include "fx/EffectManager.h"
#include "fx/SpriteFillColor.h"
#include "platform/core/Random.h"
#include "platform/core/Reflect.h"
#include "platform/render/ClipPlayer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"

namespace sw {

template <class T>
void MonsterRendererDieFly::Reflect(TypeBuilder<T>& t) {
  MonsterRenderer::Reflect(t);
  t.Field("_animation", &MonsterRendererDieFly::_animation)
      .Field("_aniIdle", &MonsterRendererDieFly::_aniIdle)
      .Field("_aniHit", &MonsterRendererDieFly::_aniHit)
      .Field("_fillColors", &MonsterRendererDieFly::_fillColors)
      .Field("_nodeRenderer", &MonsterRendererDieFly::_nodeRenderer)
      .Field("_nodeWeapon", &MonsterRendererDieFly::_nodeWeapon)
      .Field("_nodeDie", &MonsterRendererDieFly::_nodeDie)
      .Field("_nodeDieFly", &MonsterRendererDieFly::_nodeDieFly)
      .Field("_actionFly", &MonsterRendererDieFly::_actionFly)
      .Field("_actionDieColor", &MonsterRendererDieFly::_actionDieColor)
      .Field("_spriteDie", &MonsterRendererDieFly::_spriteDie)
      .Field("_landingRadius", &MonsterRendererDieFly::_landingRadius);
}
// The template's body is visible only in this source file, so a family that uses Reflect from
// another one needs a line here, or the program fails to link.
template void MonsterRendererDieFly::Reflect(TypeBuilder<MonsterRenderer1102>&);
template void MonsterRendererDieFly::Reflect(TypeBuilder<MonsterRenderer1103>&);
template void MonsterRendererDieFly::Reflect(TypeBuilder<MonsterRenderer1201>&);
template void MonsterRendererDieFly::Reflect(TypeBuilder<MonsterRenderer1202>&);
template void MonsterRendererDieFly::Reflect(TypeBuilder<MonsterRenderer1203>&);

void MonsterRendererDieFly::Init() {
  ClipPlayer* clips = _animation.Get();
  if (!clips) return;
  // The id is kept once subscribed, so calling Init again only replays the idle clip.
  if (_hitEndHandler == 0) _hitEndHandler = clips->AddEventHandler("AnimationHitEnd", [this] { AnimationHitEnd(); });
  if (!_aniIdle.empty()) clips->Play(_aniIdle);
}

void MonsterRendererDieFly::PlayAnimation(std::string_view name, std::function<void()> ac) {
  if (ClipPlayer* clips = _animation.Get()) clips->Play(name, std::move(ac));
}

void MonsterRendererDieFly::PlayHit(Vec3 hitPos) {
  MonsterRenderer::PlayHit(hitPos);
  if (!_aniHit.empty()) PlayAnimation(_aniHit);
  for (Ref<SpriteFillColor>& fill : _fillColors) {
    if (SpriteFillColor* f = fill.Get()) f->FillStart(kFlashTime);
  }
  DoHitEffect(hitPos);
}

void MonsterRendererDieFly::AnimationHitEnd() {
  // The event can arrive when the actor is already dead; going on would start the idle clip over
  // the death.
  if (Actor && Actor->IsDie()) return;
  if (!_aniIdle.empty()) PlayAnimation(_aniIdle);
  EndHit();
}

void MonsterRendererDieFly::SetDieSorting(int order) {
  if (SpriteRenderer* s = _spriteDie.Get()) s->sortingOrder = order;
}

void MonsterRendererDieFly::PlayDie(Vec3 hitPos) {
  MonsterRenderer::PlayDie(hitPos);
  if (ClipPlayer* clips = _animation.Get()) clips->Stop();
  for (Ref<SpriteFillColor>& fill : _fillColors) {
    if (SpriteFillColor* f = fill.Get()) f->FillEnd();
  }
  if (SceneObject* body = _nodeRenderer.Get()) body->SetActive(false);
  if (SceneObject* weapon = _nodeWeapon.Get()) weapon->SetActive(false);
  ActionJump* jump = _actionFly.Get();
  // The hop carries the dead looks: the flying pose, when there is one, until the body is down.
  SceneObject* carrier = jump ? &jump->Object() : _nodeDie.Get();
  // Switched on and moved before its world position is read below, as the flight starts from
  // there.
  if (carrier) {
    carrier->SetActive(true);
    carrier->SetLocalPosition(FlingStart());
  }
  SceneObject* fly = _nodeDieFly.Get();
  if (fly) fly->SetActive(true);
  // Hidden during the flight if there is a flying pose. A lying body that is itself the carrier
  // was switched on above and stays on.
  if (SceneObject* die = _nodeDie.Get(); die && die != carrier) die->SetActive(fly == nullptr);
  OnFlingBegin();

  if (jump) {
    const Vec2 from = carrier->Position();
    Vec2 away = (from - hitPos.xy()).Normalized();
    // A blow dead on the centre throws the body upward.
    if (away.x == 0 && away.y == 0) away = {0, 1};
    // A blow at (0, 0) on a body at (0, 2) gives away (0, 1); with d 2 the body comes down at (0,
    // 4).
    const float d = GetEngine().Random().Range(kFlingMin, kFlingMax);
    jump->SetIsWorldSpace(true);
    // Set before Play, because Landed clears it when the jump ends.
    _isFlying = true;
    jump->Play(Vec3(from), Vec3(from + away * d), kFlingHeight, kFlingTime, [this] { Landed(); });
  } else {
    // Without a jump the landing runs at once, so its effect and report come before DoDieEffect.
    Landed();
  }
  DoDieEffect(hitPos);
}

void MonsterRendererDieFly::Landed() {
  _isFlying = false;
  _hasLanded = true;
  if (SceneObject* fly = _nodeDieFly.Get()) fly->SetActive(false);
  SceneObject* die = _nodeDie.Get();
  if (die) die->SetActive(true);
  // Without a lying body the landing is placed at the actor's position.
  const Vec2 at = die ? die->Position() : ActorPosition().xy();
  if (EffectManager* fx = EffectManager::Instance()) {
    if (EffectBase* e = fx->AddEffect(GTable::EffectID::Landing_1, at)) e->SetScale(kLandingEffectScale);
  }
  if (ActionSpriteColor* fade = _actionDieColor.Get()) fade->StartAction();
  OnFlingLanded();
  DoDieLanding(Vec3(at), _landingRadius);
}

}  // namespace sw
