/*
 * Handles the contacts of a walking monster. A wall is settled here alone: the move component
 * picks the new direction and the body is mirrored to match. Other contacts go on to
 * MonsterRendererBody, after a role of another camp has been hurt.
 */
#include "monster/MonsterRenderer1302.h"

#include <cmath>

#include "actor/ActorBase.h"
#include "actor/ActorManager.h"
#include "fx/ActionJump.h"
#include "fx/ActionSpriteColor.h"
#include "fx/SpriteFillColor.h"
#include "monster/MonsterActor.h"
#include "monster/MonsterMove1302.h"
#include "platform/core/Reflect.h"
#include "platform/render/ClipPlayer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "tables/GTableMonster.h"

namespace sw {

void MonsterRenderer1302::Reflect(TypeBuilder<MonsterRenderer1302>& t) {
  MonsterRendererBody::Reflect(t);
  t.Field("_nodeDieGround", &MonsterRenderer1302::_nodeDie);
}

void MonsterRenderer1302::DoActorCollision(int actorID, Vec3 hitPoint) {
  ActorManager* registry = ActorManager::Existing();
  ActorBase* other = registry ? registry->GetActor(actorID) : nullptr;
  if (!other || !Actor) return;
  if (other->ActorType == ActorBase::Type::Wall) {
    auto* move = ComponentCast<MonsterMove1302>(Actor->ActorMove);
    if (!move) return;
    const float face = move->TurnFromWall(hitPoint);
    if (SceneObject* body = _nodeRenderer.Get()) {
      Vec2 s = body->LocalScale();
      // The sign comes from face and the size from the old scale, so earlier flips do not add up:
      // with face -1, both 1.5 and -1.5 give -1.5.
      s.x = face * std::fabs(s.x);
      body->SetLocalScale(s);
    }
    return;
  }
  if (other->ActorType == ActorBase::Type::Role && other->ActorCamp != Actor->ActorCamp) {
    const auto* monster = ComponentCast<MonsterActor>(Actor);
    // Without a table row the blow is worth 0, but BeAttack is still called.
    other->BeAttack(monster && monster->Row() ? monster->Row()->ATK : 0, hitPoint, ActorBase::Type::Monster);
  }
  MonsterRendererBody::DoActorCollision(actorID, hitPoint);
}

SW_REGISTER_COMPONENT(MonsterRenderer1302);

}  // namespace sw
