#include "ui/UISplash.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/Reflect.h"
#include "platform/scene/Engine.h"

SW_REGISTER_COMPONENT(UISplash);

void UISplash::Reflect(sw::TypeBuilder<UISplash>& t) {
  t.Field("_blade", &UISplash::_blade).Field("_spinSpeed", &UISplash::_spinSpeed);
}

void UISplash::OnStart() { GetEngine().GetTrace().Write("ui", {{"splash", "shown"}}); }

void UISplash::OnUpdate(float dt) {
  sw::SceneObject* blade = _blade.Get();
  if (!blade) return;
  // Presentation runs on the engine clock; the angle stays small so it never loses precision.
  blade->SetLocalRotation(std::fmod(blade->LocalRotation() - _spinSpeed * dt, 360.0f));
}
