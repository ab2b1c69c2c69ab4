/*
 * Replaces the inherited hit and death with shorter ones that end in the effect at the blow.
 * Neither calls the base version, so no flash or fling starts.
 */
#include "monster/MonsterRenderer1203.h"

#include "fx/ActionJump.h"
#include "fx/ActionSpriteColor.h"
#include "fx/SpriteFillColor.h"
#include "platform/core/Reflect.h"
#include "platform/render/ClipPlayer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"

namespace sw {

void MonsterRenderer1203::PlayHit(Vec3 hitPos) {
  PlaySound(_audioHit);
  // An empty name means no hit clip; the sound and the effect still play.
  if (!_aniHit.empty()) PlayAnimation(_aniHit);
  DoHitEffect(hitPos);
}

void MonsterRenderer1203::PlayDie(Vec3 hitPos) {
  PlaySound(_audioDie);
  if (ClipPlayer* clips = _animation.Get()) clips->Stop();
  if (SceneObject* body = _nodeRenderer.Get()) body->SetActive(false);
  if (SceneObject* die = _nodeDie.Get()) die->SetActive(true);
  DoDieEffect(hitPos);
}

SW_REGISTER_COMPONENT(MonsterRenderer1203);

}  // namespace sw
