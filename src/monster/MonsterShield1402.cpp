/*
 * Reacts to weapons entering the shield's trigger: it counts the block, adds a spark and a sound,
 * and starts a flash that a named timer ends. The weapon's actor is only read, to check its type.
 */
#include "monster/MonsterShield1402.h"

#include "actor/ActorManager.h"
#include "fx/EffectManager.h"
#include "platform/core/Reflect.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactEvent.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "userdata/GUserData.h"

namespace sw {

void MonsterShield1402::Reflect(TypeBuilder<MonsterShield1402>& t) {
  ActorBase::Reflect(t);
  t.Field("_sprite", &MonsterShield1402::_sprite);
}

void MonsterShield1402::SetFlash(bool on) {
  _isFlashing = on;
  if (SpriteRenderer* s = _sprite.Get()) s->fillPhase = on ? 1.f : 0.f;
}

void MonsterShield1402::OnTriggerEnter(const ContactEvent& e) {
  const ActorManager* registry = ActorManager::Existing();
  const ActorBase* other = registry ? registry->GetActor(e.objectId) : nullptr;
  // An id with no registered actor, an actor that is not a weapon or an event without a collider
  // is not counted as a block.
  if (!other || other->ActorType != Type::Weapon || !e.collider) return;
  ++_blocks;
  const Vec2 p = e.collider->ClosestPoint(Object().Position());
  if (EffectManager* fx = EffectManager::Instance()) fx->AddEffect(GTable::EffectID::Hit_Boom_1, p);
  if (GUserData* data = GUserData::Running()) data->DAudio().PlaySound(GTable::AudioID::Hit5);
  SetFlash(true);
  // A block during a flash restarts its time, so the flash ends kFlashTime after the latest one.
  CancelInvoke(kFlashTimer);
  Invoke(kFlashTimer, kFlashTime, [this] { SetFlash(false); });
}

SW_REGISTER_COMPONENT(MonsterShield1402);

}  // namespace sw
