#include "fx/TweenClock.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/scene/Engine.h"
#include "shell/ZKSingletonLifetime.h"
#include "userdata/GUserData.h"

namespace {

// Which component is the hub. A search of the scene tree per tween per frame would cost more
// than the tweens: a hub once found is kept by id (and checked by id on each call, so one that
// went is never touched); while there is none, the tree is searched once a frame.
struct HubCache {
  bool armed = false;
  int64_t lookedInFrame = -1;
  int hubId = 0;
};
HubCache g_hub;

GUserData* RunningHub(sw::Engine& engine) {
  if (!g_hub.armed) {
    g_hub.armed = true;
    sw::ZKSingletonLifetime::AtEngineEnd([] { g_hub = {}; });
  }
  if (g_hub.hubId != 0) {
    GUserData* hub = sw::ComponentCast<GUserData>(engine.FindComponent(g_hub.hubId));
    if (hub && !hub->IsDestroyRequested() && !hub->Object().IsDestroyRequested()) return hub;
    g_hub.hubId = 0;
    g_hub.lookedInFrame = -1;
  }
  if (g_hub.lookedInFrame == engine.FrameCount()) return nullptr;
  g_hub.lookedInFrame = engine.FrameCount();
  GUserData* hub = GUserData::Running();
  g_hub.hubId = hub ? hub->InstanceId() : 0;
  return hub;
}

}  // namespace

float TweenClock::Delta(const sw::Component& tween) {
  sw::Engine& engine = tween.GetEngine();
  if (GUserData* hub = RunningHub(engine)) return hub->DTime().TimeDelta();
  return engine.GetClock().deltaTime;
}

float TweenClock::PingPong(float curTime, float halfTime) {
  if (!(halfTime > 0)) return 0;
  const float period = 2 * halfTime;
  float c = curTime - std::floor(curTime / period) * period;
  c = std::clamp(c, 0.f, period);
  return (halfTime - std::fabs(c - halfTime)) / halfTime;
}
