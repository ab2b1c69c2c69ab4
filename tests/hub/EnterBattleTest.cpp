// The door into battle: its label names the level ahead in the player's language, and walking
// in starts one switch to the battle however often the role steps in while it runs.
#include "hub/EnterBattle.h"

#include "HubFixture.h"
#include "platform/audio/Audio.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "shell/GEventKey.h"
#include "shell/GEventManager.h"
#include "shell/GSceneManager.h"
#include "ui/ZKText.h"

namespace hubtest {
namespace {

// Checks a door built in code, not from a template: first the text on its label, then the physics
// route from a role's body entering the trigger to one BATTLE_ENTER event, one sound and one scene
// load. The label tests control when the player data starts, while the walking test starts it up
// front and moves the role in, out and in again.
struct EnterCounter : sw::ZKEventHandle {
  int posts = 0;
  void OnEnter(const sw::ZKEventArg&) { ++posts; }
};

class EnterBattleTest : public HubFixture {
 protected:
  EnterBattle& Door() {
    auto& door = MakeBuilding<EnterBattle>("Door", {0, 6});
    sw::UiRect& label = sw::UiRect::Create("Label", &door.Object());
    label.Object().AddComponent<sw::UiText>();
    // The door is already active when the label is attached, so this must be done before any frame
    // runs.
    door._textName = &label.Object().AddComponent<ZKText>();
    return door;
  }
  static const std::string& Label(const EnterBattle& door) { return door._textName->Text()->text; }
};

TEST_F(EnterBattleTest, TheLabelNamesTheCurrentLevelInThePlayersLanguage) {
  EnterBattle& first = Door();
  Frames(1);
  EXPECT_EQ(Label(first), "") << "nothing before the player data is ready";
  GUserData& data = StartData();
  Frames(2);
  EXPECT_EQ(Label(first), "Enter Garden Path");

  data.DLanguage().TestSetLanguage(sw::SystemLanguage::German);
  // Checked without running a frame: the label changes within the language switch.
  EXPECT_EQ(Label(first), "Betreten Gartenweg");

  // A second door is made after the pass, so its label is built from the next level.
  data.DBattle().LevelPass();
  EnterBattle& second = Door();
  Frames(2);
  EXPECT_EQ(Label(second), "Betreten Blumenlabyrinth");
  data.DLanguage().TestSetLanguage(sw::SystemLanguage::Japanese);
  EXPECT_EQ(Label(second), "入る 花の迷路");
}

class EnterBattleWalkTest : public EnterBattleTest {
 protected:
  // Set in the constructor because SetUp reads the flag; setting it in the test body would be too
  // late for the sound check.
  EnterBattleWalkTest() { withClips_ = true; }
};

TEST_F(EnterBattleWalkTest, WalkingInTwiceWhileTheSwitchRunsLoadsTheBattleOnce) {
  StartData();
  EnterCounter counter;
  sw::GEventManager::Instance().AddAction(sw::GEventKey::BATTLE_ENTER,
                                          sw::ZKAction(&counter, &EnterCounter::OnEnter));
  Door();
  Role role = MakeRole({0, 0});
  Frames(2);
  sw::GSceneManager& scenes = *sw::GSceneManager::Instance();
  ASSERT_FALSE(scenes.IsInLoad());

  MoveTo(*role.body, {0, 5.5f});
  EXPECT_EQ(counter.posts, 1);
  EXPECT_EQ(engine().GetSystem<sw::Audio>()->ActiveVoices(), 1) << "the door's sound";
  EXPECT_TRUE(scenes.IsInLoad());
  EXPECT_TRUE(scenes.IsNextSceneBattle()) << "the door leads to the battle";
  EXPECT_FALSE(scenes.IsLoadForBoss);

  // The trigger covers y from 5 to 7 and the body's radius is 0.45, so at y 0 the role is clear of
  // it and the next move is a fresh entry.
  MoveTo(*role.body, {0, 0});
  MoveTo(*role.body, {0, 5.5f});
  EXPECT_EQ(counter.posts, 1) << "the second entry is dropped with the switch under way";
  EXPECT_EQ(engine().GetSystem<sw::Audio>()->ActiveVoices(), 1) << "and makes no second sound";
  EXPECT_TRUE(scenes.IsNextSceneBattle());
}

}  // namespace
}  // namespace hubtest
