#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Math.h"

namespace sw {

class SceneObject;
class Engine;
class Routine;
struct ContactEvent;
using RoutineId = int;

// Base of every behaviour attached to a scene object. The engine calls the hooks;
// an override never has to call the base. Hook order for one component:
//   OnCreate -> OnEnable -> OnStart -> (OnFixedUpdate / OnUpdate / OnLateUpdate)* -> OnDisable -> OnDestroy
// with OnDisable/OnEnable pairs whenever the component or its object is switched off and on.
class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  SceneObject& Object() const { return *object_; }
  int InstanceId() const { return id_; }

  // The component's own switch; it runs only while this is on and its object is active in the hierarchy.
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // True while enabled and the object is active in the hierarchy.
  bool IsActiveAndEnabled() const;
  bool IsDestroyRequested() const { return destroyRequested_; }

  // Deferred routines owned by this component. Starting runs the routine up to its first wait.
  // All of them stop when the object is deactivated or the component is destroyed.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

  // Named timers on the engine clock, owned by this component; a second timer of the same name
  // replaces the first. They keep running while gameplay is paused.
  void Invoke(std::string name, float delay, std::function<void()> action);
  void InvokeRepeating(std::string name, float delay, float interval, std::function<void()> action);
  void CancelInvoke(std::string_view name);
  void CancelAllInvokes();
  bool IsInvoking(std::string_view name) const;

  // Type name as registered (empty for unregistered types).
  std::string_view TypeName() const;

 protected:
  // The object exists with all the components of its template; references of the template are
  // resolved. Called once, the first time the object is active in the hierarchy.
  virtual void OnCreate() {}
  // The component starts running (enabled and object active).
  virtual void OnEnable() {}
  // Once, before the first OnFixedUpdate or OnUpdate: the whole scene exists here.
  virtual void OnStart() {}
  virtual void OnUpdate(float /*dt*/) {}
  // Each fixed physics step, before the world steps.
  virtual void OnFixedUpdate(float /*dt*/) {}
  virtual void OnLateUpdate(float /*dt*/) {}
  virtual void OnDisable() {}
  // Last call; the object may already be half torn down (children first).
  virtual void OnDestroy() {}

 public:
  // Contact hooks, called after the physics step on the components of both objects.
  virtual void OnTriggerEnter(const ContactEvent&) {}
  virtual void OnTriggerStay(const ContactEvent&) {}
  virtual void OnTriggerExit(const ContactEvent&) {}
  virtual void OnCollisionEnter(const ContactEvent&) {}
  virtual void OnCollisionStay(const ContactEvent&) {}
  virtual void OnCollisionExit(const ContactEvent&) {}

 private:
  friend class SceneObject;
  friend class Engine;

  SceneObject* object_ = nullptr;
  int id_ = 0;
  bool enabled_ = true;
  bool created_ = false;
  bool running_ = false;  // between OnEnable and OnDisable
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyRequested_ = false;
  bool destroyed_ = false;
  int updateSlot_ = -1;  // index in the engine's update list while running
};

}  // namespace sw
