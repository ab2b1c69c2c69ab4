#include "fx/TweenClock.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Engine.h"
#include "userdata/GUserData.h"

float TweenClock::Delta(const sw::Component& tween) {
  sw::Engine& engine = tween.GetEngine();
  if (GUserData* hub = GUserData::Running()) return hub->DTime().TimeDelta();
  return engine.GetClock().deltaTime;
}

float TweenClock::PingPong(float curTime, float halfTime) {
  if (!(halfTime > 0)) return 0;
  const float period = 2 * halfTime;
  float c = curTime - std::floor(curTime / period) * period;
  c = std::clamp(c, 0.f, period);
  return (halfTime - std::fabs(c - halfTime)) / halfTime;
}
