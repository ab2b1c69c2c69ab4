#pragma once
// A headless engine over the built resources, with a preference store in a private folder, the
// UI event system and one screen canvas of the design size; the player data starts on request.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/GameWiring.h"
#include "platform/core/Layers.h"
#include "platform/device/PrefStore.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiRect.h"
#include "shell/GGameConfig.h"
#include "support/TestFolder.h"
#include "userdata/GUserData.h"

namespace uitest {

class WidgetFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    sw::WireGame();
    engine_ = std::make_unique<sw::Engine>(sw::EngineOptions{true, SPINWARD_RESOURCES_DIR});
    engine_->SetPrefs(std::make_unique<sw::PrefStore>(folder_.Path() / "data"));
    engine_->Scenes().CreateScene("Test");
    // The game's layer names, as the app loads them: scenes and templates name their layers.
    if (auto layers = engine_->GetResources().LoadJson("Config/layers")) engine_->Layers().Load(*layers);
    // Reading every clip takes most of a start-up; only the sound tests need them.
    if (!withClips_) sw::GGameConfig::Instance().AudioPath = "Audio/none";
    engine_->AddSystem<sw::UiEventSystem>();
    sw::UiRect& root = sw::UiRect::Create("Canvas");
    canvas_ = &root.Object().AddComponent<sw::Canvas>();
  }
  void TearDown() override { engine_.reset(); }

  // Makes the player data and runs until it is ready.
  GUserData& StartData() {
    GUserData& hub = *GUserData::Instance();
    for (int i = 0; i < 60 && !hub.IsInit(); ++i) engine_->RunFrames(1);
    EXPECT_TRUE(hub.IsInit());
    return hub;
  }

  // A rectangle under `parent` (the canvas when null), centred anchors.
  sw::UiRect& Rect(const std::string& name, sw::SceneObject* parent = nullptr, sw::Vec2 size = {100, 100},
                   sw::Vec2 position = {}) {
    sw::UiRect& r = sw::UiRect::Create(name, parent ? parent : &canvas_->Object());
    r.SetSizeDelta(size);
    r.SetAnchoredPosition(position);
    return r;
  }

  void Frames(int n = 1) { engine_->RunFrames(n); }
  sw::Engine& engine() { return *engine_; }

  bool withClips_ = false;
  // Declared first, so they outlive the engine.
  sw::test::TempFolder folder_{"ui"};
  sw::test::LogCapture log_;
  std::unique_ptr<sw::Engine> engine_;
  sw::Canvas* canvas_ = nullptr;
};

}  // namespace uitest
