/*
 * Scales the engine's frame and fixed deltas for gameplay and turns them to 0 during a pause. A
 * pause leaves TimeScale alone, so resuming brings back the former speed.
 */
#include "userdata/GUserTime.h"

#include "platform/scene/Engine.h"
#include "shell/GEventKey.h"
#include "shell/GEventManager.h"
#include "shell/ZKTool.h"

float GUserTime::TimeDelta() const {
  if (IsPause) return 0;
  return sw::Engine::Get().GetClock().deltaTime * TimeScale;
}

float GUserTime::FixedTimeDelta() const {
  if (IsPause) return 0;
  return sw::Engine::Get().GetClock().fixedDeltaTime * TimeScale;
}

float GUserTime::TimeInterval(float _in) const {
  float scale = CurrentTimeScale();
  // At scale 2, 3 game seconds take 1.5 engine seconds; the zero check avoids a division by 0.
  return scale == 0 ? _in : _in / scale;
}

int32_t GUserTime::TimeSecondInt() const { return ZKTool::TimeSecondInt(); }

void GUserTime::Pause() {
  IsPause = true;
  sw::GEventManager::Instance().PostEvent(sw::GEventKey::USER_TIME_SCALE);
}

void GUserTime::Resume() {
  if (!IsPause) return;
  IsPause = false;
  sw::GEventManager::Instance().PostEvent(sw::GEventKey::USER_TIME_SCALE);
}
