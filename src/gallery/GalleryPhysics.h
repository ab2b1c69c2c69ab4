#pragma once
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/physics/ContactEvent.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/SceneObject.h"

namespace sw::gallery {

// On the gallery's root: makes sure a physics world runs (the app adds one; a bare run gets
// its own) and brings collected drops back after a while, at the place they started.
class GalleryPhysicsSetup : public Component {
 public:
  float respawnDelay = 1.5f;
  static void Reflect(TypeBuilder<GalleryPhysicsSetup>& t);
  void Respawn(SceneObject& drop, Vec2 at);

 protected:
  void OnCreate() override;
};

// Swings its object from where it starts to start + offset and back, once per period: by move
// requests when it has a moving body, through the transform otherwise (as a tween would).
class GalleryPhysicsPatrol : public Component {
 public:
  Vec2 offset{2, 0};
  float period = 4;
  static void Reflect(TypeBuilder<GalleryPhysicsPatrol>& t);

 protected:
  void OnStart() override;
  void OnFixedUpdate(float dt) override;

 private:
  Vec2 start_{};
  float time_ = 0;
};

// Turns its body by move-rotation requests every physics step, as the role's blade does.
class GalleryPhysicsSpin : public Component {
 public:
  float degreesPerSecond = 270;
  static void Reflect(TypeBuilder<GalleryPhysicsSpin>& t);

 protected:
  void OnFixedUpdate(float dt) override;
};

// Writes every enter and exit of its object's colliders to the log (and so to the trace).
class GalleryPhysicsReporter : public Component {
 public:
  void OnTriggerEnter(const ContactEvent& e) override { Report("enters", e); }
  void OnTriggerExit(const ContactEvent& e) override { Report("leaves", e); }
  void OnCollisionEnter(const ContactEvent& e) override { Report("hits", e); }
  void OnCollisionExit(const ContactEvent& e) override { Report("parts from", e); }

 private:
  void Report(const char* what, const ContactEvent& e);
};

// A drop lying in the open: whatever enters its trigger collects it; it hides at once (from
// inside its own contact hook) and the setup brings it back later.
class GalleryPhysicsDrop : public Component {
 public:
  void OnTriggerEnter(const ContactEvent& e) override;

 protected:
  void OnCreate() override;

 private:
  Vec2 home_{};
};

// Once per `interval`: the colliders of `layers` in a circle around `target`, those in a box
// across it, and the distance and closest point between `target`'s collider and `wall`.
class GalleryPhysicsProbe : public Component {
 public:
  ObjectRef target;
  ObjectRef wall;
  std::vector<std::string> layers;
  float radius = 2;
  float interval = 1;
  static void Reflect(TypeBuilder<GalleryPhysicsProbe>& t);

 protected:
  void OnStart() override;

 private:
  void Probe();
};

}  // namespace sw::gallery
