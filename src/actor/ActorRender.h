#pragma once
#include <functional>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace sw {

class ActorBase;

// The looks of an actor and its reactions: hit, death, knock-back, animations. Every operation
// is empty in the base except DoRetreat.
class ActorRender : public Component {
 public:
  ActorBase* Actor = nullptr;

  // Virtual operations, in slot order.
  // Prepares the looks once the model exists.
  virtual void Init() {}
  // Follows the actor's state changes.
  virtual void DoState() {}
  virtual void TimeScaleUpdate() {}
  // The actor's own contact handling met `actorID` (a registry key) at `hitPoint`.
  virtual void DoActorCollision(int /*actorID*/, Vec3 /*hitPoint*/) {}
  // Knocks the actor back away from `hitPos`; a hit on the actor's own position starts the
  // knock-back with zero velocity. Does nothing without a move component.
  virtual void DoRetreat(Vec3 hitPos);
  virtual void PlayHit(Vec3 /*hitPos*/) {}
  // Ends a hit reaction (animation events call it).
  virtual void EndHit() {}
  // Ends the role's invincibility blink.
  virtual void EndHitGuard() {}
  virtual void PlayDie(Vec3 /*hitPos*/) {}
  // Plays an animation by name or index; `ac`, when set, runs at its end.
  virtual void PlayAnimation(std::string_view /*name*/, std::function<void()> /*ac*/ = {}) {}
  virtual void PlayAnimation(int /*index*/, std::function<void()> /*ac*/ = {}) {}
  // Leaves a ground mark.
  virtual void DropGroundDot(Vec3 /*position*/) {}
};

}  // namespace sw
