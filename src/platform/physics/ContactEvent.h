#pragma once
#include <array>

#include "platform/core/Math.h"

namespace sw {

class Collider;
class Rigidbody;
class SceneObject;

// What a contact hook receives, seen from the receiving side. The pointers are valid during
// the call only. In an exit the other side may already be gone: then `collider` and `object`
// are null and only the ids remain (the registry can still be asked about them).
struct ContactEvent {
  Collider* collider = nullptr;    // the other collider
  SceneObject* object = nullptr;   // the other collider's object
  Rigidbody* body = nullptr;       // the other collider's body; null when it is static
  Collider* self = nullptr;        // this side's collider (the handler may sit on its body's object)
  int colliderId = 0;              // instance id of the other collider
  int objectId = 0;                // instance id of the other collider's object

  // Collisions only (triggers report none): the touching points in world units and the
  // normal pointing from the other collider toward this one.
  int pointCount = 0;
  std::array<Vec2, 2> points{};
  Vec2 normal{};
  // Velocity of the other body relative to this one at the time of the step.
  Vec2 relativeVelocity{};
};

}  // namespace sw
