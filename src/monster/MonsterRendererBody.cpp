/*
 * Drives a monster's body through idle, hit and death. Init puts the looks back to the live state
 * and subscribes to the clip event that ends a hit; PlayHit adds clip, flash and eyes as the
 * family's virtual switches allow. PlayDie sets _isDead, which turns away later hits and keeps
 * late hit callbacks from bringing back the live looks, then starts the flight. Landed finishes
 * the death, called by the jump when it ends or directly when there is no jump.
 */
#include "monster/MonsterRendererBody.h"

#include "actor/ActorBase.h"
#include "fx/ActionJump.h"
#include "fx/ActionSpriteColor.h"
#include "fx/EffectBase.h"
#include "fx/EffectManager.h"
#include "fx/SpriteFillColor.h"
#include "platform/core/Random.h"
#include "platform/core/Reflect.h"
#include "platform/render/ClipPlayer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"

namespace sw {

namespace {
void Show(const ObjectRef& node, bool on) {
  if (SceneObject* o = node.Get()) o->SetActive(on);
}
}  // namespace

void MonsterRendererBody::Init() {
  _isDead = false;
  _isFlying = false;
  _isLanded = false;
  // Zero means not subscribed, so a second Init does not add the handler twice.
  if (ClipPlayer* clips = _animation.Get(); clips && _hitEndHandler == 0) {
    _hitEndHandler = clips->AddEventHandler("AnimationHitEnd", [this] { AnimationHitEnd(); });
  }
  Show(_nodeDie, false);
  Show(_nodeDieFly, false);
  ShowEyes(_nodeEyeNormal.Get());
  PlayClip(_aniIdle);
}

void MonsterRendererBody::OnDestroy() {
  // The handler captures this, so it must not outlive the renderer.
  if (ClipPlayer* clips = _animation.Get(); clips && _hitEndHandler != 0) clips->RemoveEventHandler(_hitEndHandler);
  _hitEndHandler = 0;
}

void MonsterRendererBody::PlayAnimation(std::string_view name, std::function<void()> ac) {
  if (ClipPlayer* clips = _animation.Get()) clips->Play(name, std::move(ac));
}

void MonsterRendererBody::PlayClip(const std::string& name) {
  ClipPlayer* clips = _animation.Get();
  // Names that are empty or unknown to the player are skipped, which lets a family go without a
  // clip.
  if (clips && !name.empty() && clips->IndexOf(name) >= 0) clips->Play(name);
}

void MonsterRendererBody::ShowEyes(SceneObject* eyes) {
  // Only the node passed in stays on; null hides all three.
  for (const ObjectRef* e : {&_nodeEyeNormal, &_nodeEyeHit, &_nodeEyeDie}) {
    if (SceneObject* o = e->Get()) o->SetActive(o == eyes);
  }
}

void MonsterRendererBody::Flash() {
  for (Ref<SpriteFillColor>& fill : _fillColors) {
    if (SpriteFillColor* f = fill.Get()) f->FillStart(kFlashTime);
  }
}

void MonsterRendererBody::SetDieSorting(int order) {
  if (SpriteRenderer* s = _spriteDie.Get()) s->sortingOrder = order;
}

void MonsterRendererBody::PlayHit(Vec3 hitPos) {
  if (_isDead) return;
  MonsterRenderer::PlayHit(hitPos);
  if (HitClip()) PlayClip(_aniHit);
  if (HitFlash()) Flash();
  if (HitEyes() && _nodeEyeHit.Get()) {
    _isEyeHit = true;
    ShowEyes(_nodeEyeHit.Get());
    CancelInvoke(kEyeTimer);
    Invoke(kEyeTimer, kEyeHitTime, [this] { DoEndHit(); });
  }
  DoHitEffect(hitPos);
}

void MonsterRendererBody::AnimationHitEnd() {
  if (_isDead || (Actor && Actor->IsDie())) return;
  PlayClip(_aniIdle);
  EndHit();
}

void MonsterRendererBody::EndHit() {}

void MonsterRendererBody::DoEndHit() {
  _isEyeHit = false;
  if (!_isDead) ShowEyes(_nodeEyeNormal.Get());
}

void MonsterRendererBody::PlayDie(Vec3 hitPos) {
  if (_isDead) return;
  _isDead = true;
  MonsterRenderer::PlayDie(hitPos);
  // Drops the pending DoEndHit too, so the flag it would have cleared is cleared by hand below.
  CancelAllInvokes();
  _isEyeHit = false;
  if (ClipPlayer* clips = _animation.Get()) clips->Stop();
  for (Ref<SpriteFillColor>& fill : _fillColors) {
    if (SpriteFillColor* f = fill.Get()) f->FillEnd();
  }
  ActionJump* jump = _actionFly.Get();
  // The hop carries the dead looks: the flying pose, when there is one, until the body is down.
  SceneObject* carrier = jump ? &jump->Object() : _nodeDie.Get();
  SceneObject* fly = _nodeDieFly.Get();
  // The live body stays on when it is itself the object being flung or the flying pose.
  if (SceneObject* body = _nodeRenderer.Get(); body && body != carrier && body != fly) body->SetActive(false);
  for (ObjectRef& node : _nodeDieHide) Show(node, false);
  if (_nodeEyeDie.Get()) ShowEyes(_nodeEyeDie.Get());
  if (carrier) {
    carrier->SetActive(true);
    carrier->SetLocalPosition(FlingStart());
  }
  if (fly) fly->SetActive(true);
  // With a flying pose the lying body waits for Landed; without one it shows from the start.
  if (SceneObject* die = _nodeDie.Get(); die && die != carrier) die->SetActive(fly == nullptr);
  OnFlingBegin();

  if (jump) {
    const Vec2 from = carrier->Position();
    // A blow at (1, 0) on a body at (3, 0) gives away (1, 0); with d 2.5 the body comes down at
    // (5.5, 0).
    Vec2 away = (from - hitPos.xy()).Normalized();
    if (away.x == 0 && away.y == 0) away = {0, 1};
    const float d = GetEngine().Random().Range(kFlyMin, kFlyMax);
    jump->SetIsWorldSpace(true);
    // Set before Play, because Landed clears it when the jump ends.
    _isFlying = true;
    jump->Play(Vec3(from), Vec3(from + away * d), kFlyHeight, kFlyTime, [this] { Landed(); });
  } else {
    Landed();
  }
  DoDieEffect(hitPos);
}

void MonsterRendererBody::Landed() {
  _isFlying = false;
  _isLanded = true;
  if (SceneObject* fly = _nodeDieFly.Get()) fly->SetActive(false);
  SceneObject* die = _nodeDie.Get();
  if (die) die->SetActive(true);
  // The landing effect and report use the lying body's place, or the actor's position when there
  // is no such node.
  const Vec2 at = die ? die->Position() : ActorPosition().xy();
  if (EffectManager* fx = EffectManager::Instance()) {
    if (EffectBase* e = fx->AddEffect(GTable::EffectID::Landing_1, at)) e->SetScale(kLandingScale);
  }
  for (Ref<ActionSpriteColor>& fade : _actionDieColor) {
    if (ActionSpriteColor* c = fade.Get()) c->StartAction();
  }
  OnFlingLanded();
  DoDieLanding(Vec3(at), _landingRadius);
}

}  // namespace sw
