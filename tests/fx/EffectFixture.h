#pragma once
// A headless engine over the built resources with the player-data hub ready (the tables and
// the game clock), and an effect manager in the test scene.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "app/GameWiring.h"
#include "fx/EffectBase.h"
#include "fx/EffectManager.h"
#include "platform/device/PrefStore.h"
#include "platform/scene/Engine.h"
#include "shell/GGameConfig.h"
#include "support/TestFolder.h"
#include "userdata/GUserData.h"

namespace sw::test {

class EffectFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    WireGame();
    engine_ = std::make_unique<Engine>(EngineOptions{true, SPINWARD_RESOURCES_DIR});
    engine_->SetPrefs(std::make_unique<PrefStore>(folder_.Path() / "data"));
    engine_->Scenes().CreateScene("Test");
    GGameConfig::Instance().AudioPath = "Audio/none";
    GUserData& hub = *GUserData::Instance();
    for (int i = 0; i < 60 && !hub.IsInit(); ++i) engine_->RunFrames(1);
    ASSERT_TRUE(hub.IsInit());
    manager_ = &engine_->CreateObject("EffectManager").AddComponent<EffectManager>();
    log_.Clear();
  }
  void TearDown() override { engine_.reset(); }

  // Runs whole frames (1/60 s each) for about `seconds`.
  void Run(double seconds) { engine_->RunFrames(static_cast<int>(std::lround(seconds * 60))); }
  GUserTime& Clock() { return GUserData::Instance()->DTime(); }
  EffectManager& Effects() { return *manager_; }
  // Effects made so far (the manager's children).
  size_t Made() const { return manager_->Object().Children().size(); }
  // Counts the effect's ends, still handing it back to its pool.
  static void CountEnds(EffectBase* e, int& ends) {
    auto inner = e->ActionEnd;
    e->ActionEnd = [inner, &ends](EffectBase* done) {
      ++ends;
      if (inner) inner(done);
    };
  }
  static bool InUse(const ZKPool<EffectBase>* pool, const EffectBase* e) {
    if (!pool) return false;
    for (EffectBase* item : pool->Items()) {
      if (item == e) return true;
    }
    return false;
  }

  TempFolder folder_{"fx"};
  LogCapture log_;
  std::unique_ptr<Engine> engine_;
  EffectManager* manager_ = nullptr;
};

}  // namespace sw::test
