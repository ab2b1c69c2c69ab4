// The bosses gallery from the built resources, as the game runs it.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "app/GameWiring.h"
#include "gallery/GalleryBosses.h"
#include "monster/Monster5103Cloud.h"
#include "platform/core/Layers.h"
#include "platform/device/PrefStore.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/ClipPlayer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiText.h"
#include "shell/GGameConfig.h"
#include "support/TestFolder.h"
#include "ui/UIBackKey.h"

namespace sw {
namespace {

using gallery::GalleryBossPicker;

class GalleryBossesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WireGame();
    engine_ = std::make_unique<Engine>(EngineOptions{true, SPINWARD_RESOURCES_DIR});
    engine_->SetPrefs(std::make_unique<PrefStore>(folder_.Path() / "data"));
    engine_->Layers().Load(*engine_->GetResources().LoadJson("Config/layers"));
    GGameConfig::Instance().AudioPath = "Audio/none";
    engine_->AddSystem<PhysicsWorld>();
    engine_->AddSystem<UIBackKey>();
  }
  void TearDown() override { engine_.reset(); }

  GalleryBossPicker& OpenScene() {
    engine_->Scenes().LoadNow("GalleryBosses");
    auto* picker = engine_->Find("Picker")->GetComponent<GalleryBossPicker>();
    engine_->RunFrames(1);
    return *picker;
  }
  void Press(const char* key) {
    engine_->Input().Push(KeyEvent{true, key});
    engine_->Input().Push(KeyEvent{false, key});
    engine_->RunFrames(1);
  }

  test::TempFolder folder_{"bossgallery"};
  test::LogCapture log_;
  std::unique_ptr<Engine> engine_;
};

TEST_F(GalleryBossesTest, TheArrowKeysWrapRoundTheBosses) {
  GalleryBossPicker& picker = OpenScene();
  EXPECT_TRUE(log_.Warnings().empty()) << log_.Warnings().front();
  EXPECT_EQ(picker.BossID(), 5101);
  EXPECT_EQ(picker.label->text, "5101");
  Press("Left");
  EXPECT_EQ(picker.BossID(), 5105);
  Press("Right");
  Press("Right");
  EXPECT_EQ(picker.BossID(), 5102);
  for (int i = 0; i < 4; ++i) Press("Right");
  EXPECT_EQ(picker.BossID(), 5101) << "round the end and back to the first";
  // One model at a time, however often the picker steps.
  engine_->RunFrames(1);
  int models = 0;
  for (SceneObject* o : engine_->Scenes().Active()->Roots()) models += o->Name().rfind("Monster", 0) == 0;
  EXPECT_EQ(models, 1);
}

// Each boss, left alone for a round of its turns: every clip of the model shows on its player,
// named on screen, the clouds both at once and awake, the warning sign up while it plays.
TEST_F(GalleryBossesTest, EveryClipOfEachBossIsPlayedInTurn) {
  GalleryBossPicker& picker = OpenScene();
  const std::map<int, std::set<std::string>> expected{
      {5101, {"Monster5101Show", "Monster5101Idle", "Monster5101Damaged", "Monster5101Die"}},
      {5102, {"Monster5102Tip"}},
      {5103, {"Monster5103Shield", "Monster5103Weak", "Monster5103Die", "Monster5103CloudShow", "Monster5103CloudBoom"}},
      {5104, {}},
      {5105, {"Monster5105Stand", "Monster5105Walk"}}};
  for (const auto& [id, clips] : expected) {
    ASSERT_EQ(picker.BossID(), id);
    std::set<std::string> seen;
    // A round of the longest boss (the final boss's fall alone takes over 6 s) at most.
    for (int frame = 0; frame < 60 * 20 && seen.size() < clips.size(); ++frame) {
      engine_->RunFrames(1);
      const std::string& name = picker.ClipName();
      if (name.empty()) continue;
      EXPECT_EQ(picker.clipLabel->text, name);
      std::vector<ClipPlayer*> playing;
      for (ClipPlayer* p : picker.Model()->GetComponentsInChildren<ClipPlayer>()) {
        if (p->IsPlaying(name)) playing.push_back(p);
      }
      const bool cloud = name.find("Cloud") != std::string::npos;
      // A clip that has ended holds its last pose for a moment: check it while it runs.
      if (playing.empty()) continue;
      if (cloud) {
        EXPECT_EQ(playing.size(), 2u) << name;
      }
      for (ClipPlayer* p : playing) EXPECT_TRUE(p->Object().ActiveInHierarchy()) << name;
      if (name == "Monster5102Tip") {
        EXPECT_TRUE(picker.Model()->FindPath("Tip/Sign")->ActiveSelf());
      }
      if (name == "Monster5103Weak") {
        EXPECT_TRUE(picker.Model()->FindPath("Render/Crack")->ActiveSelf());
        EXPECT_FALSE(picker.Model()->FindPath("Shield")->ActiveSelf());
      }
      if (name == "Monster5103Shield") {
        EXPECT_FALSE(picker.Model()->FindPath("Render/Crack")->ActiveSelf());
      }
      seen.insert(name);
    }
    EXPECT_EQ(seen, clips) << "boss " << id;
    if (clips.empty()) {
      EXPECT_EQ(picker.clipLabel->text, "-");
    }
    Press("Right");
  }
}

// A boss whose model template is missing is named once as the gallery opens and never shown.
TEST_F(GalleryBossesTest, ABossWithoutItsTemplateIsLoggedOnceAndSkipped) {
  engine_->Scenes().CreateScene("Bosses");
  SceneObject& o = engine_->CreateObject("Picker");
  o.SetActive(false);
  auto& picker = o.AddComponent<GalleryBossPicker>();
  picker.bosses = {{5101, {0, 1, 0}, ""}, {5102, {0, 1, 0}, "Prefab/Monster/Nowhere"}, {5105, {0, 1, 0}, ""}};
  o.SetActive(true);
  engine_->RunFrames(1);
  EXPECT_EQ(picker.BossID(), 5101);
  for (int by : {1, 1, -1, -1}) picker.Step(by);
  std::vector<int> ids;
  for (int i = 0; i < 3; ++i) {
    picker.Step(1);
    ids.push_back(picker.BossID());
  }
  EXPECT_EQ(ids, (std::vector<int>{5105, 5101, 5105}));
  engine_->RunFrames(2);
  int lines = 0;
  for (const std::string& w : log_.Warnings()) {
    if (w.find("Prefab/Monster/Nowhere") != std::string::npos) {
      ++lines;
      EXPECT_NE(w.find("5102"), std::string::npos) << w;
    }
  }
  EXPECT_EQ(lines, 1);
}

}  // namespace
}  // namespace sw
