#include "monster/MonsterRenderer1201.h"

#include "platform/core/Reflect.h"
#include "platform/render/SpriteRenderer.h"

namespace sw {

void MonsterRenderer1201::Init() {
  MonsterRendererDieFly::Init();
  if (SpriteRenderer* s = _spriteDie.Get()) _dieOrder = s->sortingOrder;
}

SW_REGISTER_COMPONENT(MonsterRenderer1201);

}  // namespace sw
