#pragma once
#include "level/EnvMap.h"

namespace sw {

// The ocean region's map: built like every ordinary map.
class EnvMapOcean : public EnvMap {};

}  // namespace sw
