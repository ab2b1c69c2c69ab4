#pragma once
#include "platform/scene/Component.h"

namespace sw {

class ActorBase;

// The abilities of an actor. Every operation is empty in the base.
class ActorSkill : public Component {
 public:
  ActorBase* Actor = nullptr;

  // Virtual operations, in slot order.
  // Runs once the model exists.
  virtual void Init() {}
  // The skill button.
  virtual void UseSkill() {}
  // Follows the actor's state changes.
  virtual void DoState() {}
  // Called by the actor on every blow it accepts.
  virtual void BeAttack() {}
};

}  // namespace sw
