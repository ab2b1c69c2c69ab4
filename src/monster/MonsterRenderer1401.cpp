/*
 * Replaces the fling with a death clip and limits contact reactions to the role. PlayDie starts
 * the clip, and its AnimationDieEnd event switches the monster's object off. The event handler is
 * added at the first death and removed in OnDestroy.
 */
#include "monster/MonsterRenderer1401.h"

#include "actor/ActorBase.h"
#include "actor/ActorManager.h"
#include "fx/ActionJump.h"
#include "fx/ActionSpriteColor.h"
#include "fx/SpriteFillColor.h"
#include "platform/core/Reflect.h"
#include "platform/render/ClipPlayer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "shell/GEventKey.h"
#include "shell/GEventManager.h"

namespace sw {

void MonsterRenderer1401::Reflect(TypeBuilder<MonsterRenderer1401>& t) {
  MonsterRendererBody::Reflect(t);
  t.Field("_aniDie", &MonsterRenderer1401::_aniDie);
}

void MonsterRenderer1401::OnDestroy() {
  // The handler captures this object, so it must leave the clip player before the object goes.
  if (ClipPlayer* clips = _animation.Get(); clips && _dieEndHandler != 0) clips->RemoveEventHandler(_dieEndHandler);
  _dieEndHandler = 0;
  MonsterRendererBody::OnDestroy();
}

void MonsterRenderer1401::PlayDie(Vec3 hitPos) {
  // Calls MonsterRenderer directly, passing over the death of MonsterRendererBody.
  MonsterRenderer::PlayDie(hitPos);
  CancelAllInvokes();
  GEventManager::Instance().PostEvent(GEventKey::CAMERA_SHAKE);
  ClipPlayer* clips = _animation.Get();
  if (!clips || clips->IndexOf(_aniDie) < 0) {
    // Without the clip its end event would not come, so the monster hides at once.
    AnimationDieEnd();
    return;
  }
  // Added once only; a second handler would run the callback twice for one clip.
  if (_dieEndHandler == 0) _dieEndHandler = clips->AddEventHandler("AnimationDieEnd", [this] { AnimationDieEnd(); });
  clips->Play(_aniDie);
}

void MonsterRenderer1401::AnimationDieEnd() {
  if (Actor) Actor->Object().SetActive(false);
}

void MonsterRenderer1401::DoActorCollision(int actorID, Vec3 hitPoint) {
  const ActorManager* registry = ActorManager::Existing();
  const ActorBase* other = registry ? registry->GetActor(actorID) : nullptr;
  if (!other || other->ActorType != ActorBase::Type::Role) return;
  DoRetreat(hitPoint);
  AddEffect(GTable::EffectID::Disappear1, ActorPosition());
}

SW_REGISTER_COMPONENT(MonsterRenderer1401);

}  // namespace sw
