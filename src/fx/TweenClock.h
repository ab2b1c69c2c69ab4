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

  enum class Pass { Running, Restarted, Ended };
  // Advances a single or ping-pong pass of `time` seconds by `dt`. While it runs, `factor` is
  // how far the value has gone (curTime / time, or the ping-pong triangle). At its end a looping
  // pass starts again (curTime 0, factor 0); one that does not loop has ended, with factor 1
  // for a single pass and 0 for a ping-pong one, which comes back to its start.
  static Pass Advance(float& curTime, float time, float halfTime, bool pingPong, bool loop, float dt,
                      float& factor);
};
