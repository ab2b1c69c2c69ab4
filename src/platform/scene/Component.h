#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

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
  // The engine of its object: the way a component reaches the run's state. Throws
  // std::logic_error before the component is on an object.
  Engine& GetEngine() const;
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
  void Invoke(std::string_view name, float delay, std::function<void()> action);
  void InvokeRepeating(std::string_view name, float delay, float interval, std::function<void()> action);
  void CancelInvoke(std::string_view name);
  void CancelAllInvokes();
  bool IsInvoking(std::string_view name) const;

  // Type name as registered (empty for unregistered types).
  std::string_view TypeName() const;
  // A small number per concrete class, given when the component is attached (-1 before).
  int ClassIndex() const { return classIndex_; }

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
  int classIndex_ = -1;
};

namespace detail {
// The class index of a concrete component class (assigned on first sight).
int ComponentClassIndex(const Component& c);
// Per target type T: for each class index, whether that class converts to T (0 unknown, 1 no, 2 yes).
template <class T>
std::vector<uint8_t>& ComponentCastTable() {
  static std::vector<uint8_t> table;
  return table;
}
}  // namespace detail

// dynamic_cast<T*> for components, answered from a table per (concrete class, T) after the first
// time: component lookups run per object per frame, and a failed dynamic_cast compares type names.
template <class T>
T* ComponentCast(Component* c) {
  if constexpr (requires { static_cast<T*>(std::declval<Component*>()); }) {
    if (!c) return nullptr;
    const int index = c->ClassIndex();
    if (index < 0) return dynamic_cast<T*>(c);
    auto& table = detail::ComponentCastTable<T>();
    if (static_cast<size_t>(index) >= table.size()) table.resize(static_cast<size_t>(index) + 1, 0);
    uint8_t& known = table[static_cast<size_t>(index)];
    if (known == 0) known = dynamic_cast<T*>(c) ? 2 : 1;
    return known == 2 ? static_cast<T*>(c) : nullptr;
  } else {
    return dynamic_cast<T*>(c);  // a side interface or a virtual base
  }
}

}  // namespace sw
