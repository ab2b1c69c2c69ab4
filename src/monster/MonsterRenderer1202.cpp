/*
 * Adds a half turn of the dead body to the start of the fling inherited from MonsterRenderer1201.
 */
#include "monster/MonsterRenderer1202.h"

#include "fx/ActionJump.h"
#include "fx/ActionRotation.h"
#include "fx/ActionSpriteColor.h"
#include "fx/SpriteFillColor.h"
#include "platform/core/Reflect.h"
#include "platform/render/ClipPlayer.h"
#include "platform/render/SpriteRenderer.h"

namespace sw {

void MonsterRenderer1202::Reflect(TypeBuilder<MonsterRenderer1202>& t) {
  MonsterRendererBody::Reflect(t);
  t.Field("_actionRotation", &MonsterRenderer1202::_actionRotation);
}

void MonsterRenderer1202::OnFlingBegin() {
  // The base call raises the sprite's sorting order; without it the body would not be drawn above
  // its neighbours.
  MonsterRenderer1201::OnFlingBegin();
  if (ActionRotation* turn = _actionRotation.Get()) {
    turn->Play(ActionRotation::ActionType::SINGLE, 0.f, 180.f, kTurnTime, false);
  }
}

SW_REGISTER_COMPONENT(MonsterRenderer1202);

}  // namespace sw
