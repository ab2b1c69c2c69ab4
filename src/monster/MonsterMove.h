#pragma once
#include "actor/ActorMove.h"

namespace sw {

// A monster's movement: families that walk or chase derive from it; the base stands still
// except for knock-backs.
class MonsterMove : public ActorMove {};

}  // namespace sw
