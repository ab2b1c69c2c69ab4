#pragma once
#include "actor/ActorAttribute.h"

namespace sw {

// The reward box's life; its start-up sets it from the obstacle row's HP.
class EnvBoxAttribute : public ActorAttribute {};

}  // namespace sw
