#include "monster/MonsterRenderer1102.h"

#include "platform/core/Reflect.h"

namespace sw {

SW_REGISTER_COMPONENT(MonsterRenderer1102);
SW_REGISTER_COMPONENT(MonsterRenderer1103);

}  // namespace sw
