#pragma once
#include "platform/scene/Component.h"

namespace sw {

class ActorBase;

// A place for an actor's lasting effects; holds only the way back to its actor.
class ActorBuff : public Component {
 public:
  ActorBase* Actor = nullptr;
};

}  // namespace sw
