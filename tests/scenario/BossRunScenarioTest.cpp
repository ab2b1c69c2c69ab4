// The end of a run, played in-process on the real game from the boot: the last abyss level's final
// line opens the hub at level 9, its door the first boss fight; winning that loads the last level
// as a boss load, and its pass animation opens a fresh hub at level 1. The test only stands in
// for the player's hands: it lays the final line at the role's feet, sets the role in the door,
// and fells the bosses through their own BeAttack.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/GameWiring.h"
#include "actor/ActorAttribute.h"
#include "hub/EnterBattle.h"
#include "level/EnvManager.h"
#include "level/LevelBoss1.h"
#include "level/LevelBoss2.h"
#include "level/LevelCon.h"
#include "monster/MonsterActor.h"
#include "monster/MonsterSkill5101.h"
#include "platform/core/Layers.h"
#include "platform/core/Random.h"
#include "platform/device/PrefStore.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/text/Font.h"
#include "platform/ui/UiEventSystem.h"
#include "role/RoleActor.h"
#include "role/RoleManager.h"
#include "services/PXSDK.h"
#include "shell/GEncrypt.h"
#include "shell/GGameConfig.h"
#include "shell/GSceneKey.h"
#include "shell/GSceneManager.h"
#include "shell/LogoScene.h"
#include "support/TestFolder.h"
#include "userdata/GUserData.h"

namespace sw::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class BossRunScenarioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WireGame();
    engine_ = std::make_unique<Engine>(EngineOptions{true, SPINWARD_RESOURCES_DIR});
    ASSERT_TRUE(engine_->GetTrace().Open(trace_.string()));
    engine_->SetPrefs(std::make_unique<PrefStore>(folder_.Path() / "data"));
    if (auto layers = engine_->GetResources().LoadJson("Config/layers")) engine_->Layers().Load(*layers);
    FontLibrary::Get().Require();
    GEncrypt::LoadSettings(engine_->GetResources());
    GGameConfig::Instance().AudioPath = "Audio/none";
    PXSDK::SetProviderName("none");
    engine_->Random().Seed(1);
    // As --start-level 8 starts a run: the levels before it won.
    GUserBattle::StartLevel() = 8;
    LogoScene::BootHooks().StartRun = [] {
      GUserData::Instance()->DUnlock().DoFactor(GTable::UnlockFactor::CompleteLevel, 7);
    };
    LogoScene::TargetScene() = GSceneKey::BattleScene;
    engine_->AddSystem<PhysicsWorld>();
    engine_->AddSystem<UiEventSystem>();
    engine_->Scenes().LoadNow("Boot");
  }
  void TearDown() override {
    engine_.reset();
    GUserBattle::StartLevel() = 1;
    LogoScene::BootHooks().StartRun = nullptr;
    LogoScene::TargetScene() = GSceneKey::MainScene;
  }

  // Runs frames until `done` holds, `seconds` of engine time at most; whether it came.
  bool RunUntil(const std::function<bool()>& done, double seconds) {
    const double end = engine_->Time() + seconds;
    while (!done()) {
      if (engine_->Time() > end) return false;
      engine_->Frame();
    }
    return true;
  }
  // The scene switch has ended in `scene`, its player data up and its role built.
  bool SettledIn(std::string_view scene) {
    GSceneManager* scenes = GSceneManager::Instance();
    RoleManager* roles = RoleManager::Instance();
    return scenes && !scenes->IsInLoad() && scenes->CurrentScene() == scene && roles && roles->IsInit();
  }
  int Level() { return GUserData::Instance()->DBattle().Level(); }
  template <class Level>
  Level* LevelNode() {
    EnvManager* env = EnvManager::Instance();
    return env ? env->Object().GetComponentInChildren<Level>() : nullptr;
  }
  // The "scene" trace lines that started a switch: {"to", "boss"} in order.
  std::vector<json> Switches() {
    engine_->GetTrace().Close();
    std::vector<json> out;
    std::ifstream in(trace_);
    for (std::string line; std::getline(in, line);) {
      json l = json::parse(line);
      if (l["kind"] == "scene" && l.value("stage", "") == "switch") {
        out.push_back({{"to", l["to"]}, {"boss", l["boss"]}});
      }
    }
    return out;
  }

  TempFolder folder_{"bossrun"};
  const fs::path trace_ = folder_.Path() / "trace.jsonl";
  std::unique_ptr<Engine> engine_;
};

TEST_F(BossRunScenarioTest, TheLastTwoBossLevelsEndTheRunInAFreshHub) {
  // Level 8: the final line laid where the role stands passes it, back to the hub.
  ASSERT_TRUE(RunUntil([&] { return SettledIn(GSceneKey::BattleScene) && LevelNode<LevelCon>(); }, 20));
  ASSERT_EQ(Level(), 8);
  RoleActor* role = RoleManager::Instance()->CurrentRole();
  ASSERT_NE(role, nullptr);
  LevelNode<LevelCon>()->AddFinal(role->GetPosition().y);
  ASSERT_TRUE(RunUntil([&] { return SettledIn(GSceneKey::MainScene); }, 20)) << "the final line opened no hub";
  EXPECT_EQ(Level(), 9);

  // The hub's door opens the first boss fight.
  EnterBattle* door = engine_->FindFirst<EnterBattle>();
  ASSERT_NE(door, nullptr);
  role = RoleManager::Instance()->CurrentRole();
  ASSERT_NE(role, nullptr);
  role->SetPosition(Vec3(door->Object().Position()));
  ASSERT_TRUE(RunUntil([&] { return SettledIn(GSceneKey::BattleScene) && LevelNode<LevelBoss1>(); }, 20));
  LevelBoss1* boss1 = LevelNode<LevelBoss1>();
  ASSERT_TRUE(RunUntil([&] { return boss1->CurrentPhase() == LevelBoss1::Phase::Fight; }, 10));
  engine_->RunSeconds(3);
  for (MonsterSkill5101* s : boss1->Monster5101()) {
    auto* monster = ComponentCast<MonsterActor>(s->Actor);
    ASSERT_NE(monster, nullptr);
    monster->IsHitGuard = false;
    monster->BeAttack(monster->ActorAttribute->Life, monster->GetPosition(), ActorBase::Type::Weapon);
    EXPECT_TRUE(monster->IsDie());
  }
  EXPECT_EQ(boss1->CurrentPhase(), LevelBoss1::Phase::Won);

  // The head's stretch ends the level; the last one loads straight away.
  ASSERT_TRUE(RunUntil([&] { return SettledIn(GSceneKey::BattleScene) && LevelNode<LevelBoss2>(); }, 30))
      << "the first boss level never passed";
  EXPECT_EQ(Level(), 10);
  LevelBoss2* boss2 = LevelNode<LevelBoss2>();
  ASSERT_TRUE(RunUntil([&] { return boss2->CurrentPhase() == LevelBoss2::Phase::Fight; }, 10));
  MonsterActor* boss = boss2->Boss();
  ASSERT_NE(boss, nullptr);
  boss->IsHitGuard = false;
  boss->BeAttack(boss->ActorAttribute->Life, boss->GetPosition(), ActorBase::Type::Weapon);
  ASSERT_TRUE(boss->IsDie());
  EXPECT_EQ(boss2->CurrentPhase(), LevelBoss2::Phase::BossDying);
  ASSERT_TRUE(RunUntil([&] { return boss2->CurrentPhase() == LevelBoss2::Phase::Pass; }, 15));

  // The pass animation's end counts the game passed: a fresh hub, the run at level 1.
  ASSERT_TRUE(RunUntil([&] { return SettledIn(GSceneKey::MainScene); }, 20)) << "the pass never opened the hub";
  EXPECT_EQ(Level(), 1);

  // The boot's switch into level 8 first.
  EXPECT_EQ(Switches(), (std::vector<json>{{{"to", "BattleScene"}, {"boss", false}},
                                           {{"to", "MainScene"}, {"boss", false}},
                                           {{"to", "BattleScene"}, {"boss", false}},
                                           {{"to", "BattleScene"}, {"boss", true}},
                                           {{"to", "MainScene"}, {"boss", false}}}));
}

}  // namespace
}  // namespace sw::test
