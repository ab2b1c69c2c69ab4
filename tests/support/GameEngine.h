#pragma once
#include <filesystem>
#include <memory>

#include "app/GameWiring.h"
#include "platform/core/Layers.h"
#include "platform/device/PrefStore.h"
#include "platform/scene/Engine.h"
#include "userdata/GUserData.h"

namespace sw::test {

// The game's engine as the fixtures start it: the game wired, headless over `resources`, the
// player data kept under `data`, the game's layers loaded.
inline std::unique_ptr<Engine> StartGameEngine(const std::filesystem::path& resources,
                                               const std::filesystem::path& data) {
  WireGame();
  auto engine = std::make_unique<Engine>(EngineOptions{true, resources});
  engine->SetPrefs(std::make_unique<PrefStore>(data));
  if (auto layers = engine->GetResources().LoadJson("Config/layers")) engine->Layers().Load(*layers);
  return engine;
}

// Runs frames until the player data is up (60 at most); whether it came up.
inline bool WaitForPlayerData(Engine& engine) {
  GUserData& hub = *GUserData::Instance();
  for (int i = 0; i < 60 && !hub.IsInit(); ++i) engine.RunFrames(1);
  return hub.IsInit();
}

}  // namespace sw::test
