#pragma once
#include "platform/scene/Component.h"

namespace sw {

class ActorBase;

// A place for an actor's own interface; holds only the way back to its actor.
class ActorUI : public Component {
 public:
  ActorBase* Actor = nullptr;
};

}  // namespace sw
