/*
 * Connects a component to the engine that runs it. Switching it on or off goes through the
 * engine's activation code, while routines and timers are started in engine-wide lists under the
 * component's id, which is how they are stopped together later. Most of this needs the component
 * to be on an object, since the engine is reached through it.
 */
#include "platform/scene/Component.h"

#include <stdexcept>
#include <typeindex>
#include <unordered_map>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"

namespace sw {

Engine& Component::GetEngine() const {
  if (!object_) throw std::logic_error("a component reaches its engine only once it is on an object");
  return object_->GetEngine();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled || destroyed_) return;
  enabled_ = enabled;
  // The switch is remembered even on an inactive object; activation reads it later.
  if (!object_ || !object_->ActiveInHierarchy()) return;
  if (enabled) {
    GetEngine().ActivateComponent(*this);
  } else {
    GetEngine().DeactivateComponent(*this);
  }
}

bool Component::IsActiveAndEnabled() const { return running_; }

int detail::ComponentClassIndex(const Component& c) {
  static std::unordered_map<std::type_index, int> indices;
  // The size is read before the insertion, so classes get 0, 1, 2 in order of first sight. typeid
  // sees the concrete class through the base reference.
  auto [it, added] = indices.try_emplace(std::type_index(typeid(c)), static_cast<int>(indices.size()));
  return it->second;
}

std::string_view Component::TypeName() const {
  const ComponentType* type = ComponentRegistry::Instance().Find(std::type_index(typeid(*this)));
  return type ? std::string_view(type->name) : std::string_view{};
}

RoutineId Component::StartRoutine(Routine routine) {
  if (!routine.Valid()) return 0;
  // A refused routine returns 0, the same as an invalid one.
  if (destroyed_ || !object_ || !object_->ActiveInHierarchy()) {
    Log::Warning("StartRoutine: '" + (object_ ? object_->Name() : std::string("?")) +
                 "' is inactive; the routine does not run");
    return 0;
  }
  Engine& e = GetEngine();
  return e.Routines().Start(id_, std::move(routine), e.Time(), e.FrameCount());
}

void Component::StopRoutine(RoutineId id) { GetEngine().Routines().Stop(id); }
void Component::StopAllRoutines() { GetEngine().Routines().StopAll(id_); }

void Component::Invoke(std::string_view name, float delay, std::function<void()> action) {
  if (destroyed_) return;
  Engine& e = GetEngine();
  // The interval of 0 sets a single shot apart from InvokeRepeating, which accepts only positive
  // intervals.
  e.Timers().Start(id_, name, e.Time(), delay, 0, std::move(action));
}

void Component::InvokeRepeating(std::string_view name, float delay, float interval, std::function<void()> action) {
  if (destroyed_) return;
  // Written as a negation so that NaN is refused as well.
  if (!(interval > 0)) {
    Log::Warning("InvokeRepeating '" + std::string(name) + "': the interval must be positive; the timer is not started");
    return;
  }
  Engine& e = GetEngine();
  e.Timers().Start(id_, name, e.Time(), delay, interval, std::move(action));
}

void Component::CancelInvoke(std::string_view name) { GetEngine().Timers().Cancel(id_, name); }
void Component::CancelAllInvokes() { GetEngine().Timers().CancelAll(id_); }
bool Component::IsInvoking(std::string_view name) const { return GetEngine().Timers().IsPending(id_, name); }

}  // namespace sw
