#pragma once
#include "actor/ActorAttribute.h"

namespace sw {

// The road sign's life; its start-up sets it from the obstacle row's HP.
class RoadSignAttribute : public ActorAttribute {};

}  // namespace sw
