/*
 * Plays the role model's reactions to collisions, hits, death and size beads. The base part sends
 * bumps to DoRetreat unless a type or camp test rejects them, and drives bead scaling through a
 * tween that Init finds or adds. The clip part turns hit, hit-end and death calls into indexed
 * clips. Its end-of-hit handler is attached to the clip player from creation or Init and detached
 * on destruction, and that handler leads back to the idle clip and, under guard, to the flash.
 */
#include "role/RoleRenderer.h"

#include <algorithm>

#include "actor/ActorBase.h"
#include "actor/ActorManager.h"
#include "fx/ActionScale.h"
#include "fx/ActionSpriteFlash.h"
#include "fx/EffectManager.h"
#include "pickup/BeadCon.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/render/ClipPlayer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "role/RoleActor.h"

namespace sw {

// ---- RoleRenderer ----

template <class T>
void RoleRenderer::Reflect(TypeBuilder<T>& t) {
  t.Field("_tranPointBack", &RoleRenderer::_tranPointBack)
      .Field("_tranPointHead", &RoleRenderer::_tranPointHead)
      .Field("_tranPointFoot", &RoleRenderer::_tranPointFoot);
}

::ActionScale* RoleRenderer::ScaleTween() const { return _actionScale.Get(); }

void RoleRenderer::Init() {
  ::ActionScale* tween = Object().GetComponent<::ActionScale>();
  // An existing tween is reused, so repeated Init calls do not stack several tweens on one object.
  if (!tween) tween = &Object().AddComponent<::ActionScale>();
  _actionScale = Ref<::ActionScale>(tween);
}

void RoleRenderer::DoActorCollision(int actorID, Vec3 hitPoint) {
  const ActorManager* registry = ActorManager::Existing();
  if (const ActorBase* other = registry ? registry->GetActor(actorID) : nullptr) {
    // The range check comes first because shifting a 32-bit mask by a negative amount or by 32 and
    // more is undefined. 0x1844 has bits 2, 6, 11 and 12 set, so a type valued 6 returns here
    // while one valued 5 goes on.
    const int bit = static_cast<int>(other->ActorType);
    if (bit >= 0 && bit < 32 && (kNoRetreatMask >> bit & 1u) != 0) return;
    // The role's own blade spins through its body.
    if (Actor && other->ActorCamp == Actor->ActorCamp &&
        (other->ActorType == ActorBase::Type::Role || other->ActorType == ActorBase::Type::Weapon)) {
      return;
    }
  }
  DoRetreat(hitPoint);
}

void RoleRenderer::SetBeadScale(float scale) {
  ::ActionScale* tween = _actionScale.Get();
  // Before Init there is no tween, and a non-finite scale would spoil the model's size, so both
  // leave the scale alone.
  if (!tween || !std::isfinite(scale)) return;
  tween->Play(::ActionScale::ActionType::SINGLE, Object().LocalScale().x, scale, 0.3f, false);
}

void RoleRenderer::UpdateBeadAttribute(const BeadCon& bc, const std::vector<GTable::AttributeID>& atts) {
  if (std::find(atts.begin(), atts.end(), GTable::AttributeID::RoleScale) == atts.end()) return;
  SetBeadScale(bc.GetAttribute(GTable::AttributeID::RoleScale));
}

SW_REGISTER_COMPONENT(RoleRenderer);

// ---- RoleRendererClips ----

template <class T>
void RoleRendererClips::Reflect(TypeBuilder<T>& t) {
  // Base fields go into the same builder; without this call the clip models would lose their
  // attachment point settings.
  RoleRenderer::Reflect(t);
  t.Field("_animation", &RoleRendererClips::_animation)
      .Field("_aniNames", &RoleRendererClips::_aniNames)
      .Field("_spriteFlash", &RoleRendererClips::_spriteFlash);
}

ClipPlayer* RoleRendererClips::Animation() const { return _animation.Get(); }

::ActionSpriteFlash* RoleRendererClips::SpriteFlash() const { return _spriteFlash.Get(); }

void RoleRendererClips::Init() {
  RoleRenderer::Init();
  HookClipEvents();
}

// Runs from both OnCreate and Init. With the same player and a live handler id it returns at once,
// so one clip end never fires the callback twice; a changed player is unhooked before the new one
// is hooked.
void RoleRendererClips::HookClipEvents() {
  ClipPlayer* player = _animation.Get();
  if (_handlerOn.Get() == player && _hitEndHandler != 0) return;
  if (ClipPlayer* old = _handlerOn.Get()) old->RemoveEventHandler(_hitEndHandler);
  _hitEndHandler = 0;
  _handlerOn = Ref<ClipPlayer>(player);
  if (player) _hitEndHandler = player->AddEventHandler(kHitEndEvent, [this] { AniEventHitEnd(); });
}

void RoleRendererClips::OnDestroy() {
  // The handler captures this, so it must not outlive the component.
  if (ClipPlayer* player = _handlerOn.Get()) player->RemoveEventHandler(_hitEndHandler);
  _hitEndHandler = 0;
}

void RoleRendererClips::PlayClip(size_t index) {
  ClipPlayer* player = _animation.Get();
  if (!player) return;
  if (index >= _aniNames.size()) {
    Log::Warning("role model '" + Object().Name() + "': _aniNames has no clip " + std::to_string(index));
    return;
  }
  player->Play(_aniNames[index]);
}

void RoleRendererClips::PlayHit(Vec3 /*hitPos*/) { PlayClip(1); }

void RoleRendererClips::AniEventHitEnd() {
  // Returns to the idle clip first, whatever the guard state, so the model never stays in its hit
  // pose.
  PlayClip(0);
  // Blink only while the guard lasts: its end is what stops the blink.
  const auto* role = dynamic_cast<const RoleActor*>(Actor);
  if (!role || !role->IsHitGuard || role->IsDie()) return;
  if (::ActionSpriteFlash* flash = _spriteFlash.Get()) flash->StartAction();
}

void RoleRendererClips::EndHitGuard() {
  if (::ActionSpriteFlash* flash = _spriteFlash.Get()) flash->Stop();
}

void RoleRendererClips::PlayDie(Vec3 /*hitPos*/) {
  PlayClip(2);
  // Without an effect manager the death clip still plays, only the explosion is left out.
  if (EffectManager* fx = EffectManager::Instance()) {
    const Vec2 at = Actor ? Actor->GetPosition().xy() : Object().Position();
    fx->AddEffect(GTable::EffectID::Boom_5, at);
  }
}

SW_REGISTER_COMPONENT(RoleRenderer1);
SW_REGISTER_COMPONENT(RoleRenderer2);
SW_REGISTER_COMPONENT(RoleRenderer3);
SW_REGISTER_COMPONENT(RoleRenderer4);

}  // namespace sw
