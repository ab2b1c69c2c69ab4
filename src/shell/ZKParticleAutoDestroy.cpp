#include "shell/ZKParticleAutoDestroy.h"

#include <algorithm>

#include "platform/scene/Engine.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/core/Reflect.h"

namespace sw {

void ZKParticleAutoDestroy::OnStart() {
  _particles = Object().GetComponentsInChildren<ParticleEmitter>();
  lifetime_ = 0;
  for (const ParticleEmitter* p : _particles) lifetime_ = std::max(lifetime_, p->Duration());
  if (_particles.empty()) {
    GetEngine().Destroy(&Object());
    return;
  }
  Invoke("AutoDestroy", lifetime_, [this] { GetEngine().Destroy(&Object()); });
}

SW_REGISTER_COMPONENT(ZKParticleAutoDestroy);

}  // namespace sw
