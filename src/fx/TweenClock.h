#pragma once

namespace sw {
class Component;
}

// The clock every interpolating tween runs on: the game clock of the running player-data hub
// (0 while paused, scaled by its time scale), or the engine's frame delta when no hub runs.
// It never makes a hub.
class TweenClock {
 public:
  static float Delta(const sw::Component& tween);

  // The ping-pong triangle of a pass: 0 at the start, 1 at `halfTime`, 0 again at twice that.
  static float PingPong(float curTime, float halfTime);
};
