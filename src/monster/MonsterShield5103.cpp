/*
 * Runs the boss's shield: Show and Broken open and close it, and OnTriggerEnter answers weapons
 * while it stands. The flag _isBroken ties the three together. Broken sets it before the scaling
 * starts, so blocks stop counting at once although the shield has yet to be hidden, and Show
 * clears it.
 */
#include "monster/MonsterShield5103.h"

#include "actor/ActorManager.h"
#include "fx/ActionScale.h"
#include "fx/EffectManager.h"
#include "fx/SpriteFillColor.h"
#include "platform/core/Reflect.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactEvent.h"
#include "platform/scene/SceneObject.h"
#include "shell/GEventKey.h"
#include "shell/GEventManager.h"
#include "userdata/GUserData.h"

namespace sw {

void MonsterShield5103::Reflect(TypeBuilder<MonsterShield5103>& t) {
  ActorBase::Reflect(t);
  t.Field("_fillColor", &MonsterShield5103::_fillColor)
      .Field("_radius", &MonsterShield5103::_radius)
      .Field("_actionScale", &MonsterShield5103::_actionScale);
}

void MonsterShield5103::Show() {
  _isBroken = false;
  SetShow(true);
  if (ActionScale* scale = _actionScale.Get()) {
    scale->Play(ActionScale::ActionType::SINGLE, 0.3f, 1.f, kScaleTime, false);
  } else {
    // With no scale action to bring it there, the full size is set directly.
    Object().SetLocalScale(Vec2(1, 1));
  }
}

void MonsterShield5103::Broken() {
  _isBroken = true;
  if (ActionScale* scale = _actionScale.Get()) {
    // Uses the scales of Show in reverse, 1 to 0.3, and hides the shield only from the callback.
    scale->Play(ActionScale::ActionType::SINGLE, 1.f, 0.3f, kScaleTime, false, [this] {
      // Show may have run again before this callback; the shield must then stay visible.
      if (_isBroken) SetShow(false);
    });
  } else {
    SetShow(false);
  }
}

void MonsterShield5103::OnTriggerEnter(const ContactEvent& e) {
  if (_isBroken) return;
  const ActorManager* registry = ActorManager::Existing();
  const ActorBase* other = registry ? registry->GetActor(e.objectId) : nullptr;
  if (!other || other->ActorType != Type::Weapon || !e.collider) return;
  ++_blocks;
  // The spark sits on the weapon's collider, at the point nearest the shield's position.
  const Vec2 p = e.collider->ClosestPoint(Object().Position());
  if (EffectManager* fx = EffectManager::Instance()) fx->AddEffect(GTable::EffectID::Hit_Boom_1, p);
  if (SpriteFillColor* fill = _fillColor.Get()) fill->FillStart(kFlashTime);
  GEventManager::Instance().PostEvent(GEventKey::CAMERA_SHAKE);
  if (GUserData* data = GUserData::Running()) data->DAudio().PlaySound(GTable::AudioID::Hit5);
}

SW_REGISTER_COMPONENT(MonsterShield5103);

}  // namespace sw
