#pragma once
#include "level/EnvMap.h"

namespace sw {

// The abyss region's map: built like every ordinary map.
class EnvMapAbyss : public EnvMap {};

}  // namespace sw
