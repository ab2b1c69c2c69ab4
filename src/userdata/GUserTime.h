#pragma once
#include <cstdint>

#include "userdata/GUserBase.h"

// The game clock: gameplay deltas are the engine's deltas times TimeScale, and 0 while paused.
// Waits of routines and named timers stay on the engine clock and do not stop in a pause.
class GUserTime : public GUserBase {
 public:
  std::string DataKey() const override { return ""; }
  std::string DataValue() override { return ""; }
  void InitData() override { IsInit = true; }
  const char* UnitName() const override { return "time"; }

  float TimeDelta() const;
  float FixedTimeDelta() const;
  float CurrentTimeScale() const { return IsPause ? 0.f : TimeScale; }
  // `_in` seconds of game time in engine seconds; unchanged while the scale is 0.
  float TimeInterval(float _in) const;
  int32_t TimeSecondInt() const;

  // Posts "USER_TIME_SCALE" every time, even when already paused.
  void Pause();
  // Only when paused: unpauses and posts "USER_TIME_SCALE".
  void Resume();

  float TimeScale = 1;
  bool IsPause = false;
};
