#pragma once
#include "actor/ActorBase.h"
#include "platform/scene/ObjectRef.h"

namespace sw {

class Collider;

// The actor a wall collider's object carries, so a contact with the wall resolves to an actor
// (type Wall for side walls, WallVertical for the frame's edges, as the template says).
class EnvWall : public ActorBase {};

// The desert's side wall hurts: the role bumping into it (a solid collision, not a trigger)
// takes 1 damage at the first contact point.
class EnvWallDesert : public EnvWall {
 public:
  void OnCollisionEnter(const ContactEvent& ev) override;

 protected:
  void OnEnable() override;

 private:
  Ref<sw::Collider> _collider;
};

}  // namespace sw
