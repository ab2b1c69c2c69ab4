#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "BenchResources.h"
#include "app/GameWiring.h"
#include "platform/core/Layers.h"
#include "platform/device/PrefStore.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Engine.h"
#include "shell/GGameConfig.h"
#include "userdata/GUserData.h"

namespace sw::bench {

// The game as a benchmark runs it: wired, headless, its player data in a fresh temporary folder
// of its own, the game's layers, no audio, physics, in a scene named `scene`. The folder goes
// with the game.
class Game {
 public:
  Game(const std::string& folder, const std::string& scene)
      : data_(std::filesystem::temp_directory_path() / folder) {
    std::filesystem::remove_all(data_);
    WireGame();
    engine = std::make_unique<Engine>(EngineOptions{true, Resources()});
    engine->SetPrefs(std::make_unique<PrefStore>(data_));
    if (auto layers = engine->GetResources().LoadJson("Config/layers")) engine->Layers().Load(*layers);
    GGameConfig::Instance().AudioPath = "Audio/none";
    engine->AddSystem<PhysicsWorld>();
    engine->Scenes().CreateScene(scene);
  }
  ~Game() {
    Shutdown();
    std::filesystem::remove_all(data_);
  }
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // Runs frames until the player data is up (60 at most); false if it never comes up.
  bool WaitForPlayerData() {
    GUserData* hub = GUserData::Instance();
    for (int i = 0; i < 60 && hub && !hub->IsInit(); ++i) engine->RunFrames(1);
    return hub && hub->IsInit();
  }
  // Ends the engine before what the benchmark made around it goes.
  void Shutdown() { engine.reset(); }

  std::unique_ptr<Engine> engine;

 private:
  std::filesystem::path data_;
};

}  // namespace sw::bench
