#pragma once
#include <cstdint>

namespace sw {

// Engine seconds are sums of frame deltas; this keeps "2 s" from landing a frame late.
inline constexpr double kTimeSlack = 1e-6;

// The engine's clocks. Engine time advances by the frame delta; it is not held by a gameplay
// pause (the game keeps its own clock for that).
struct Clock {
  int64_t frame = 0;          // frames completed so far; the current frame's number while it runs
  double time = 0;            // engine seconds at the start of the current frame
  float deltaTime = 0;        // this frame's delta
  float fixedDeltaTime = 1.0f / 60.0f;
  // Window runs: the real delta, capped so a stall does not fling everything.
  float maxDeltaTime = 0.1f;
  // Headless runs: every frame lasts exactly this long.
  float headlessDeltaTime = 1.0f / 60.0f;
  int maxStepsPerFrame = 5;
  int targetFrameRate = 60;
  bool inFixedStep = false;
};

}  // namespace sw
