/*
 * Supplies tweens with a frame delta and turns their elapsed time into a progress factor, kept in
 * the caller's own `curTime`.
 */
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

TweenClock::Pass TweenClock::Advance(float& curTime, float time, float halfTime, bool pingPong, bool loop,
                                     float dt, float& factor) {
  curTime += dt;
  if (curTime < time) {
    factor = pingPong ? PingPong(curTime, halfTime) : curTime / time;
    return Pass::Running;
  }
  if (loop) {
    // Time past the end is dropped: at 0.95 of 1 second, a step of 0.1 restarts at 0, not 0.05.
    curTime = 0;
    factor = 0;
    return Pass::Restarted;
  }
  factor = pingPong ? 0.f : 1.f;
  return Pass::Ended;
}

float TweenClock::PingPong(float curTime, float halfTime) {
  if (!(halfTime > 0)) return 0;
  const float period = 2 * halfTime;
  float c = curTime - std::floor(curTime / period) * period;
  c = std::clamp(c, 0.f, period);
  // With a `halfTime` of 1, a `curTime` of 1.5 gives (1 - 0.5) / 1 = 0.5, on the way back.
  return (halfTime - std::fabs(c - halfTime)) / halfTime;
}
