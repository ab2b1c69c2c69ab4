#pragma once

namespace sw {
class Component;
}

namespace sw::fx {

// This frame's game-clock delta for an effect: the player-data hub's scaled delta (0 while the
// game is paused), or the engine's frame delta when no hub runs (tools, bare test engines).
float GameDelta(const Component& owner);

}  // namespace sw::fx
