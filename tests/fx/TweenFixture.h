#pragma once
// A headless engine over the built resources with the player-data hub running on it, so tweens
// read the real game clock; objects with a sprite renderer to tween.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "app/GameWiring.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Engine.h"
#include "shell/GGameConfig.h"
#include "support/TestFolder.h"
#include "userdata/GUserData.h"

namespace fxtest {

inline constexpr float kFrame = 1.0f / 60.0f;

class TweenFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    sw::WireGame();
    engine_ = std::make_unique<sw::Engine>(sw::EngineOptions{true, SPINWARD_RESOURCES_DIR});
    engine_->Scenes().CreateScene("Test");
    // The clock needs no sounds; reading every clip would dominate the run.
    sw::GGameConfig::Instance().AudioPath = "Audio/none";
  }
  void TearDown() override { engine_.reset(); }

  // The game clock of a hub made for the test (tweens never make one themselves).
  GUserTime& GameClock() { return GUserData::Instance()->DTime(); }

  sw::SceneObject& Make(const std::string& name = "Tweened", sw::SceneObject* parent = nullptr) {
    return engine_->CreateObject(name, parent);
  }
  sw::SceneObject& MakeSprite(sw::Color color = sw::Color::White()) {
    sw::SceneObject& o = Make("Sprite");
    o.AddComponent<sw::SpriteRenderer>().color = color;
    return o;
  }

  void Frames(int n) { engine_->RunFrames(n); }
  // Runs whole frames covering `seconds` of engine time.
  void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds / kFrame))); }

  sw::Engine& engine() { return *engine_; }

  sw::test::LogCapture log_;
  std::unique_ptr<sw::Engine> engine_;
};

}  // namespace fxtest
