#pragma once
#include "actor/ActorBase.h"
#include "platform/scene/ObjectRef.h"

namespace sw {

class Collider;

// A roadside tree of the garden: an actor the blade knocks on (a wave and a wooden knock).
// Template settings: _collider (path of its collider's object), plus the actor's.
class EnvMapGardenTree : public ActorBase {
 public:
  static void Reflect(TypeBuilder<EnvMapGardenTree>& t);

  // Mirrors the tree for the right-hand side (x scale -1), else +1; y kept.
  void SetDirection(bool isRight);

  void OnTriggerEnter(const ContactEvent& ev) override;

 private:
  Ref<sw::Collider> _collider;
};

}  // namespace sw
