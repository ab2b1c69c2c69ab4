/*
 * Restarts the particle systems under the object and ends the effect on one named timer, whatever
 * the single systems are doing by then.
 */
#include "fx/EffectPartical.h"

#include <algorithm>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Reflect.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/scene/SceneObject.h"

namespace sw {

namespace {
constexpr const char* kEndTimer = "EffectEnd";
}

void EffectPartical::OnCreate() { Collect(); }

void EffectPartical::Collect() {
  // Callers may come before or after OnCreate; the flag lets the children be gathered just once.
  if (_collected) return;
  _collected = true;
  Object().GetComponentsInChildren<ParticleEmitter>(_particles);
  // Durations can only raise the reflected value: 2 stays 2 beside a 1.5 second system and becomes
  // 3 beside a 3 second one.
  for (const ParticleEmitter* p : _particles) _maxTime = std::max(_maxTime, p->duration);
}

void EffectPartical::Init(Vec2 position) {
  Collect();
  EffectBase::Init(position);
  for (ParticleEmitter* p : _particles) {
    p->Stop(true);
    p->Play();
  }
  Invoke(kEndTimer, _maxTime, [this] { End(); });
}

void EffectPartical::Reset() {
  // A timer left running would end the effect's next play early.
  CancelInvoke(kEndTimer);
  EffectBase::Reset();
}

void EffectPartical::SetScale(float s) {
  Collect();
  for (ParticleEmitter* p : _particles) p->Object().SetLocalScale({s, s});
}

SW_REGISTER_COMPONENT(EffectPartical);

}  // namespace sw
