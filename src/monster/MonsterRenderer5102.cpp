/*
 * Routes the hand's touches to the contact damage routine of MonsterRenderer5101 and adds the
 * inherited hit effects to the base hit.
 */
#include "monster/MonsterRenderer5102.h"

#include "monster/MonsterRenderer5101.h"
#include "platform/core/Reflect.h"

namespace sw {

void MonsterRenderer5102::DoActorCollision(int actorID, Vec3 hitPoint) {
  MonsterRenderer5101::DealContactDamage(Actor, actorID, hitPoint);
}

void MonsterRenderer5102::PlayHit(Vec3 hitPos) {
  MonsterRenderer::PlayHit(hitPos);
  DoHitEffect(hitPos);
}

SW_REGISTER_COMPONENT(MonsterRenderer5102);

}  // namespace sw
