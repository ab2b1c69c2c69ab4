#include "monster/MonsterRenderer103.h"

#include "actor/ActorBase.h"
#include "platform/core/Reflect.h"
#include "platform/scene/SceneObject.h"

namespace sw {

void MonsterRenderer103::Reflect(TypeBuilder<MonsterRenderer103>& t) {
  MonsterRenderer::Reflect(t);
  t.Field("_tranHua", &MonsterRenderer103::_tranHua);
}

void MonsterRenderer103::PlayHit(Vec3 hitPos) { MonsterRenderer::PlayHit(hitPos); }

void MonsterRenderer103::PlayDie(Vec3 hitPos) {
  MonsterRenderer::PlayDie(hitPos);
  const SceneObject* bloom = _tranHua.Get();
  AddEffect(GTable::EffectID::Boom_Hua_103, bloom ? Vec3(bloom->Position()) : ActorPosition());
  // Deferred to the end of the frame: the blow that broke it still finishes.
  if (Actor) Actor->Destroy();
}

SW_REGISTER_COMPONENT(MonsterRenderer103);

}  // namespace sw
