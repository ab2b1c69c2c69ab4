/*
 * Registers both renderer types as components; their behaviour is inherited, so nothing else needs
 * defining here.
 */
#include "monster/MonsterRenderer1102.h"

#include "fx/ActionJump.h"
#include "fx/ActionSpriteColor.h"
#include "fx/SpriteFillColor.h"
#include "platform/core/Reflect.h"
#include "platform/render/ClipPlayer.h"
#include "platform/render/SpriteRenderer.h"

namespace sw {

SW_REGISTER_COMPONENT(MonsterRenderer1102);
SW_REGISTER_COMPONENT(MonsterRenderer1103);

}  // namespace sw
