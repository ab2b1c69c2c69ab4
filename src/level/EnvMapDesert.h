#pragma once
#include "level/EnvMap.h"

namespace sw {

// The desert region's map: built like every ordinary map.
class EnvMapDesert : public EnvMap {};

}  // namespace sw
