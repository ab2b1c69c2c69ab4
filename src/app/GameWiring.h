#pragma once

namespace sw {

// Connects the game's units through the seams the shell and the services leave open: the boot
// brings up the player data and the services and starts the hub music; the services read the
// player's settings once the data is in. The app calls it at start-up, before the first scene;
// tests that build the game call it too. Calling it again changes nothing.
void WireGame();

}  // namespace sw
