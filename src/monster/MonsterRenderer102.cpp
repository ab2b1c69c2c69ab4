#include "monster/MonsterRenderer102.h"

#include "actor/ActorBase.h"
#include "platform/core/Reflect.h"
#include "platform/scene/SceneObject.h"

namespace sw {

void MonsterRenderer102::PlayDie(Vec3 hitPos) {
  MonsterRenderer::PlayDie(hitPos);
  const SceneObject* bloom = _tranHua.Get();
  AddEffect(Bloom(), bloom ? Vec3(bloom->Position()) : ActorPosition());
  // Deferred to the end of the frame: the blow that broke it still finishes.
  if (Actor) Actor->Destroy();
}

SW_REGISTER_COMPONENT(MonsterRenderer102);
SW_REGISTER_COMPONENT(MonsterRenderer103);

}  // namespace sw
