/*
 * Registers the renderer and hands its template fields to MonsterRendererBody, as it adds none of
 * its own.
 */
#include "monster/MonsterRenderer1301.h"

#include "fx/ActionJump.h"
#include "fx/ActionSpriteColor.h"
#include "fx/SpriteFillColor.h"
#include "platform/core/Reflect.h"
#include "platform/render/ClipPlayer.h"
#include "platform/render/SpriteRenderer.h"

namespace sw {

void MonsterRenderer1301::Reflect(TypeBuilder<MonsterRenderer1301>& t) { MonsterRendererBody::Reflect(t); }

SW_REGISTER_COMPONENT(MonsterRenderer1301);

}  // namespace sw
