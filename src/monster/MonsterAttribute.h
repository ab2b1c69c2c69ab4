#pragma once
#include "actor/ActorAttribute.h"

namespace sw {

// A monster's life and attack, both from its table row.
class MonsterAttribute : public ActorAttribute {};

}  // namespace sw
