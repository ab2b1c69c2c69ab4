/*
 * When the object starts, collects the emitters under it and sets a timer on the longest of their
 * durations.
 */
#include "shell/ZKParticleAutoDestroy.h"

#include <algorithm>

#include "platform/core/ComponentRegistry.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/scene/Engine.h"

namespace sw {

void ZKParticleAutoDestroy::OnStart() {
  _particles = Object().GetComponentsInChildren<ParticleEmitter>();
  lifetime_ = 0;
  // Durations of 2, 5 and 3 leave lifetime_ at 5.
  for (const ParticleEmitter* p : _particles) lifetime_ = std::max(lifetime_, p->duration);
  if (_particles.empty()) {
    Engine::Get().Destroy(&Object());
    return;
  }
  Invoke("AutoDestroy", lifetime_, [this] { Engine::Get().Destroy(&Object()); });
}

SW_REGISTER_COMPONENT(ZKParticleAutoDestroy);

}  // namespace sw
