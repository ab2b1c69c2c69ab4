/*
 * Prepares the frame but drops InitFrame's result, so Build starts no climb.
 */
#include "level/EnvMapBoss1.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Reflect.h"

namespace sw {

void EnvMapBoss1::InitVerticalWall() { InitFrame(); }

SW_REGISTER_COMPONENT(EnvMapBoss1);

}  // namespace sw
