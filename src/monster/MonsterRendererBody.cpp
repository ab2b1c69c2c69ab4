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
  _isLanded = false;
  if (ClipPlayer* clips = _animation.Get(); clips && _hitEndHandler == 0) {
    _hitEndHandler = clips->AddEventHandler("AnimationHitEnd", [this] { AnimationHitEnd(); });
  }
  Show(_nodeDie, false);
  Show(_nodeDieFly, false);
  ShowEyes(_nodeEyeNormal.Get());
  PlayClip(_aniIdle);
}

void MonsterRendererBody::OnDestroy() {
  if (ClipPlayer* clips = _animation.Get(); clips && _hitEndHandler != 0) clips->RemoveEventHandler(_hitEndHandler);
  _hitEndHandler = 0;
}

void MonsterRendererBody::PlayClip(const std::string& name) {
  ClipPlayer* clips = _animation.Get();
  if (clips && !name.empty() && clips->IndexOf(name) >= 0) clips->Play(name);
}

void MonsterRendererBody::ShowEyes(SceneObject* eyes) {
  for (const ObjectRef* e : {&_nodeEyeNormal, &_nodeEyeHit, &_nodeEyeDie}) {
    if (SceneObject* o = e->Get()) o->SetActive(o == eyes);
  }
}

void MonsterRendererBody::Flash() {
  for (Ref<SpriteFillColor>& fill : _fillColors) {
    if (SpriteFillColor* f = fill.Get()) f->FillStart(kFlashTime);
  }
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
  CancelAllInvokes();
  _isEyeHit = false;
  if (ClipPlayer* clips = _animation.Get()) clips->Stop();
  for (Ref<SpriteFillColor>& fill : _fillColors) {
    if (SpriteFillColor* f = fill.Get()) f->FillEnd();
  }
  Fling(hitPos);
  DoDieEffect(hitPos);
}

bool MonsterRendererBody::Fling(Vec3 hitPos) {
  SceneObject* flying = _nodeDieFly.Get() ? _nodeDieFly.Get() : _nodeDie.Get();
  ActionJump* jump = _actionFly.Get();
  if (!flying || !jump) return false;
  if (SceneObject* body = _nodeRenderer.Get(); body && body != flying) body->SetActive(false);
  for (ObjectRef& node : _nodeDieHide) Show(node, false);
  if (_nodeEyeDie.Get()) ShowEyes(_nodeEyeDie.Get());
  flying->SetActive(true);
  const Vec2 away = (ActorPosition().xy() - hitPos.xy()).Normalized();
  const float d = GetEngine().Random().Range(2.0f, 3.0f);
  SceneObject& hop = jump->Object();
  const Vec2 start = hop.LocalPosition();
  jump->Play(Vec3(start), Vec3(start + away * d), kFlyHeight, kFlyTime, [this] {
    const SceneObject* node = _actionFly.Get() ? &_actionFly.Get()->Object() : nullptr;
    OnLanded(node ? Vec3(node->Position()) : ActorPosition());
  });
  return true;
}

void MonsterRendererBody::OnLanded(Vec3 at) {
  _isLanded = true;
  if (EffectManager* fx = EffectManager::Instance()) {
    if (EffectBase* e = fx->AddEffect(GTable::EffectID::Landing_1, at.xy())) e->SetScale(0.7f);
  }
  if (_nodeDieFly.Get() && _nodeDie.Get()) {
    _nodeDieFly.Get()->SetActive(false);
    _nodeDie.Get()->SetActive(true);
  }
  for (Ref<ActionSpriteColor>& fade : _actionDieColor) {
    if (ActionSpriteColor* c = fade.Get()) c->StartAction();
  }
  DoDieLanding(at, LandingRadius());
}

}  // namespace sw
