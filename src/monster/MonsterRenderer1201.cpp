/*
 * Records the dead sprite's sorting order at Init, as the base for the shifts around the fling.
 */
#include "monster/MonsterRenderer1201.h"

#include "fx/ActionJump.h"
#include "fx/ActionSpriteColor.h"
#include "fx/SpriteFillColor.h"
#include "platform/core/Reflect.h"
#include "platform/render/ClipPlayer.h"
#include "platform/render/SpriteRenderer.h"

namespace sw {

void MonsterRenderer1201::Init() {
  MonsterRendererBody::Init();
  // Read before a fling changes it: an order of 5 gives 6 in flight and 4 once down.
  if (SpriteRenderer* s = _spriteDie.Get()) _dieOrder = s->sortingOrder;
}

SW_REGISTER_COMPONENT(MonsterRenderer1201);

}  // namespace sw
