/*
 * Turns contacts into movement through the monster's MonsterMove1204, and mirrors the live body to
 * face the role. A contact comes as an actor id, and one that the ActorManager cannot resolve is
 * ignored.
 */
#include "monster/MonsterRenderer1204.h"

#include <cmath>

#include "actor/ActorBase.h"
#include "actor/ActorManager.h"
#include "fx/ActionJump.h"
#include "fx/ActionSpriteColor.h"
#include "fx/SpriteFillColor.h"
#include "monster/MonsterMove1204.h"
#include "platform/core/Reflect.h"
#include "platform/render/ClipPlayer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"

namespace sw {

void MonsterRenderer1204::Reflect(TypeBuilder<MonsterRenderer1204>& t) {
  MonsterRendererBody::Reflect(t);
  // The template's own names fill the inherited fields for the body in flight and the body after
  // landing.
  t.Field("_nodeDie1", &MonsterRenderer1204::_nodeDieFly).Field("_nodeDie2", &MonsterRenderer1204::_nodeDie);
}

void MonsterRenderer1204::FaceRole(bool rightOfRole) {
  SceneObject* body = _nodeRenderer.Get();
  if (!body) return;
  Vec2 s = body->LocalScale();
  // Working from the unsigned size keeps repeated calls from flipping the body back: a scale of 2
  // or -2 gives 2 right of the role and -2 left of it.
  const float x = std::fabs(s.x);
  s.x = rightOfRole ? x : -x;
  if (s.x != body->LocalScale().x) body->SetLocalScale(s);
}

void MonsterRenderer1204::DoActorCollision(int actorID, Vec3 hitPoint) {
  const ActorManager* registry = ActorManager::Existing();
  const ActorBase* other = registry ? registry->GetActor(actorID) : nullptr;
  if (!other || !Actor) return;
  auto* move = ComponentCast<MonsterMove1204>(Actor->ActorMove);
  switch (other->ActorType) {
    case ActorBase::Type::Role:
    case ActorBase::Type::Weapon:
      if (move) move->Back(hitPoint);
      break;
    case ActorBase::Type::Wall:
      // The knock-back and the effect do not depend on the move component; only ending the
      // back-off does.
      DoRetreat(hitPoint);
      AddEffect(GTable::EffectID::Disappear1, ActorPosition());
      if (move) move->StopBack();
      break;
    default:
      break;
  }
}

SW_REGISTER_COMPONENT(MonsterRenderer1204);

}  // namespace sw
