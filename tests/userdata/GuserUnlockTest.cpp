/*
 * Follows unlock progress from reported factors to finished goals, their posts, the entry texts
 * and the saved JSON. DoFactor is the usual way in: it updates a factor's value, and the tests
 * then look at Finish, the taps and the IsSave flag. One test starts from a sealed save instead,
 * to see how bad numbers are handled on load.
 */
#include "UserDataFixture.h"

namespace udtest {
namespace {

using GTable::UnlockFactor;
using GTable::UnlockID;

class GuserUnlockTest : public UserDataFixture {};

// One factor, the values reported to it in order, and the value it must hold afterwards.
struct FactorCase {
  UnlockFactor factor;
  std::vector<int> reports;
  int expected;
};

TEST_F(GuserUnlockTest, BestValueFactorsKeepTheMaximumCountingFactorsAddUp) {
  const std::vector<FactorCase> cases = {
      {UnlockFactor::ComboMax, {50, 30}, 50},     {UnlockFactor::CompleteLevel, {3, 1}, 3},
      {UnlockFactor::DesertCombo, {10, 5, 12}, 12}, {UnlockFactor::Ads, {1, 1, 1}, 3},
      {UnlockFactor::Defeat1204, {2, 3}, 5},      {UnlockFactor::Defeat1301, {7}, 7},
      {UnlockFactor::None, {5}, 0},
  };
  GuserUnlock& unlock = Start().DUnlock();
  for (const FactorCase& c : cases) {
    // ComboMax gets 50 then 30 and stays at 50, while Defeat1204 gets 2 then 3 and reaches 5. None
    // takes a report without keeping it.
    for (int v : c.reports) unlock.DoFactor(c.factor, v);
    EXPECT_EQ(unlock.GetFactorValue(c.factor), c.expected) << GTable::EnumName(c.factor);
  }
  EXPECT_TRUE(unlock.IsSave);
}

TEST_F(GuserUnlockTest, AReachedGoalIsAnnouncedOnceAndThenFallsSilent) {
  GUserData& hub = Start();
  GuserUnlock& unlock = hub.DUnlock();
  EventTap& message = Tap(sw::GEventKey::TOPTEXT_SHOW_2);
  EventTap& weapon2 = Tap(GuserUnlock::EventKey(UnlockID::Weapon2));
  EXPECT_EQ(GuserUnlock::EventKey(UnlockID::Weapon2), "UNLOCK_EVENT_Weapon2");
  EXPECT_FALSE(unlock.IsUnlock(UnlockID::Weapon2));
  // None stands for no condition, so it counts as unlocked from the start.
  EXPECT_TRUE(unlock.IsUnlock(UnlockID::None));

  unlock.DoFactor(UnlockFactor::Ads, 1);
  // Asserted rather than expected, because the next line reads the first element.
  ASSERT_EQ(message.args.size(), 1u);
  EXPECT_EQ(message.args[0].As<std::string>(), hub.DLanguage().Text("unlock_201_late"));
  EXPECT_FALSE(message.args[0].As<std::string>().empty());
  EXPECT_EQ(weapon2.args.size(), 1u);
  EXPECT_TRUE(unlock.IsUnlock(UnlockID::Weapon2));

  // Weapon2 is already finished, so a further report posts nothing and adds no second entry to
  // Finish.
  unlock.DoFactor(UnlockFactor::Ads, 1);
  EXPECT_EQ(message.args.size(), 1u);
  EXPECT_EQ(weapon2.args.size(), 1u);
  EXPECT_EQ(unlock.Data.Finish, std::vector<UnlockID>{UnlockID::Weapon2});
}

TEST_F(GuserUnlockTest, AGoalNotYetReachedStillPostsItsEvent) {
  GuserUnlock& unlock = Start().DUnlock();
  EventTap& message = Tap(sw::GEventKey::TOPTEXT_SHOW_2);
  EventTap& weapon3 = Tap(GuserUnlock::EventKey(UnlockID::Weapon3));
  // 7 is short of the 20 that Weapon3 needs, so its own event is posted but no message is shown.
  unlock.DoFactor(UnlockFactor::Defeat1301, 7);
  EXPECT_EQ(message.args.size(), 0u);
  EXPECT_EQ(weapon3.args.size(), 1u);
  EXPECT_FALSE(unlock.IsUnlock(UnlockID::Weapon3));
}

TEST_F(GuserUnlockTest, LockedEntryTextShowsProgressExceptForTheTwoPlainGoals) {
  sw::Device::SetLanguageOverride(sw::SystemLanguage::English);
  GUserData& hub = Start();
  GuserUnlock& unlock = hub.DUnlock();
  unlock.DoFactor(UnlockFactor::Defeat1301, 7);
  EXPECT_EQ(unlock.Describe(UnlockID::Weapon3), "Reef chasers defeated: 7/20");
  EXPECT_EQ(unlock.Describe(UnlockID::Weapon2), hub.DLanguage().Text("unlock_201_desc"));
}

TEST_F(GuserUnlockTest, SavedNumbersOutOfTheIntRangeAreDroppedNotWrapped) {
  Launch();
  // 2^32 + 101 would wrap to unlock 101, 2^32 + 3 to the factor Ads.
  Seal("UD_UNLOCK", R"({"Finish": [4294967397, 201],
                        "UnlockInfos": [{"Factor": 4294967299, "Value": 7}, {"Factor": 1, "Value": 4294967300},
                                        {"Factor": 2, "Value": -4}, {"Factor": 3, "Value": 2}]})");
  // Start() launches again over the same data folder, so the sealed entry has to come back from
  // the store there.
  GuserUnlock& unlock = Start().DUnlock();
  EXPECT_EQ(unlock.Data.Finish, std::vector<UnlockID>{UnlockID::Weapon2});
  // Only the in-range Ads entry counts; the 7 under the oversized factor is dropped.
  EXPECT_EQ(unlock.GetFactorValue(UnlockFactor::Ads), 2);
  // A wrapped 4294967300 would read as 4 here.
  EXPECT_EQ(unlock.GetFactorValue(UnlockFactor::Defeat1204), 0);
  EXPECT_EQ(unlock.GetFactorValue(UnlockFactor::ComboMax), 0);
  EXPECT_TRUE(Logged("4294967397"));
  EXPECT_TRUE(Logged("4294967300"));
  EXPECT_TRUE(Logged("-4"));
  EXPECT_TRUE(unlock.IsSave) << "the mended form is saved";
}

TEST_F(GuserUnlockTest, TheSavedListMirrorsTheFactorMap) {
  GuserUnlock& unlock = Start().DUnlock();
  unlock.SetFactorValue(UnlockFactor::Defeat1204, 4);
  unlock.DoFactor(UnlockFactor::CompleteLevel, 2);
  // The second set replaces 4 with 9, so the list holds one entry for this factor, not two.
  unlock.SetFactorValue(UnlockFactor::Defeat1204, 9);
  EXPECT_EQ(unlock.DataValue(),
            R"({"Finish":[101],"UnlockInfos":[{"Factor":1,"Value":9},{"Factor":4,"Value":2}]})");
}

}  // namespace
}  // namespace udtest
