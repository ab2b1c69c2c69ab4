/*
 * Extends the inherited hit with ground dots dropped for the same hit position, and leaves the
 * rest, template fields included, to MonsterRendererBody.
 */
#include "monster/MonsterRenderer1303.h"

#include "fx/ActionJump.h"
#include "fx/ActionSpriteColor.h"
#include "fx/SpriteFillColor.h"
#include "platform/core/Reflect.h"
#include "platform/render/ClipPlayer.h"
#include "platform/render/SpriteRenderer.h"

namespace sw {

void MonsterRenderer1303::Reflect(TypeBuilder<MonsterRenderer1303>& t) { MonsterRendererBody::Reflect(t); }

void MonsterRenderer1303::PlayHit(Vec3 hitPos) {
  MonsterRendererBody::PlayHit(hitPos);
  DropGroundDot(hitPos);
}

SW_REGISTER_COMPONENT(MonsterRenderer1303);

}  // namespace sw
