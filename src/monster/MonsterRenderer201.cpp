/*
 * Plays a clip and an effect for a hit, and returns to idle when the clip's event arrives through
 * OnClipEvent. A death leaves two effects behind and destroys the actor.
 */
#include "monster/MonsterRenderer201.h"

#include "actor/ActorBase.h"
#include "platform/core/Reflect.h"
#include "platform/scene/SceneObject.h"

namespace sw {

void MonsterRenderer201::Reflect(TypeBuilder<MonsterRenderer201>& t) {
  MonsterRenderer::Reflect(t);
  t.Field("_animation", &MonsterRenderer201::_animation).Field("_aniNames", &MonsterRenderer201::_aniNames);
}

void MonsterRenderer201::Play(size_t index) {
  ClipPlayer* clips = _animation.Get();
  // With too few names in _aniNames nothing is played, and the sounds and effects go on without a
  // clip.
  if (clips && index < _aniNames.size()) clips->Play(_aniNames[index]);
}

void MonsterRenderer201::PlayHit(Vec3 hitPos) {
  MonsterRenderer::PlayHit(hitPos);
  Play(1);
  AddEffect(GTable::EffectID::Hit_Boom_1, hitPos);
}

void MonsterRenderer201::AnimationHitEnd() {
  // The idle clip must not start on a monster that has died.
  if (Actor && Actor->IsDie()) return;
  Play(0);
  EndHit();
}

void MonsterRenderer201::OnClipEvent(std::string_view name) {
  if (name == "AnimationHitEnd") AnimationHitEnd();
}

void MonsterRenderer201::PlayDie(Vec3 hitPos) {
  MonsterRenderer::PlayDie(hitPos);
  const Vec3 at = ActorPosition();
  AddEffect(GTable::EffectID::Hit_Boom_1, at);
  AddEffect(GTable::EffectID::Disappear1, at);
  // Deferred to the end of the frame: the blow that broke it still finishes.
  if (Actor) Actor->Destroy();
}

SW_REGISTER_COMPONENT(MonsterRenderer201);

}  // namespace sw
