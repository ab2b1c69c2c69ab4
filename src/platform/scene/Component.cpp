#include "platform/scene/Component.h"

#include <typeindex>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"

namespace sw {

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled || destroyed_) return;
  enabled_ = enabled;
  if (!object_ || !object_->ActiveInHierarchy()) return;
  if (enabled) {
    Engine::Get().ActivateComponent(*this);
  } else {
    Engine::Get().DeactivateComponent(*this);
  }
}

bool Component::IsActiveAndEnabled() const { return running_; }

std::string_view Component::TypeName() const {
  const ComponentType* type = ComponentRegistry::Instance().Find(std::type_index(typeid(*this)));
  return type ? std::string_view(type->name) : std::string_view{};
}

RoutineId Component::StartRoutine(Routine routine) {
  if (!routine.Valid()) return 0;
  if (destroyed_ || !object_ || !object_->ActiveInHierarchy()) {
    Log::Warning("StartRoutine: '" + (object_ ? object_->Name() : std::string("?")) +
                 "' is inactive; the routine does not run");
    return 0;
  }
  Engine& e = Engine::Get();
  return e.Routines().Start(id_, std::move(routine), e.Time(), e.FrameCount());
}

void Component::StopRoutine(RoutineId id) { Engine::Get().Routines().Stop(id); }
void Component::StopAllRoutines() { Engine::Get().Routines().StopAll(id_); }

void Component::Invoke(std::string name, float delay, std::function<void()> action) {
  if (destroyed_) return;
  Engine& e = Engine::Get();
  e.Timers().Start(id_, std::move(name), e.Time(), delay, 0, std::move(action));
}

void Component::InvokeRepeating(std::string name, float delay, float interval, std::function<void()> action) {
  if (destroyed_) return;
  if (!(interval > 0)) {
    Log::Warning("InvokeRepeating '" + name + "': the interval must be positive; the timer is not started");
    return;
  }
  Engine& e = Engine::Get();
  e.Timers().Start(id_, std::move(name), e.Time(), delay, interval, std::move(action));
}

void Component::CancelInvoke(std::string_view name) { Engine::Get().Timers().Cancel(id_, name); }
void Component::CancelAllInvokes() { Engine::Get().Timers().CancelAll(id_); }
bool Component::IsInvoking(std::string_view name) const { return Engine::Get().Timers().IsPending(id_, name); }

}  // namespace sw
