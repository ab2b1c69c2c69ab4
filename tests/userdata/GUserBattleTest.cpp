// What of the run the hub and the other units rely on: stars, levels, pets, equipment offers.
#include "UserDataFixture.h"
#include "services/PXSDK.h"
#include "tables/GTableData.h"

namespace udtest {
namespace {

using GTable::EquipID;

// Keeps the analytics events the run reports.
class RecordingAnalytics : public sw::AnalyticsProvider {
 public:
  // Keeps a reference, not a copy, so the vector passed in has to outlive the provider.
  explicit RecordingAnalytics(std::vector<std::string>& out) : out_(out) {}
  void Start(const std::string&, const std::string&) override {}
  // Joins the event and its "args" property with a space, as in "level_failure 5"; without that
  // property the entry is the bare event name, which is how a test sees that none was sent.
  void Send(const std::string& event, const sw::AnalyticsProperties& p) override {
    out_.push_back(event + (p.count("args") ? " " + p.at("args") : ""));
  }

 private:
  std::vector<std::string>& out_;
};

class GUserBattleTest : public UserDataFixture {
 protected:
  // The reporter is swapped after Start, once the platform services exist, so events of the
  // start-up itself are not in the list.
  GUserData& StartRun() {
    GUserData& hub = Start();
    sw::PXSDK::Instance()->Report = sw::PXReport(std::make_unique<RecordingAnalytics>(reports_));
    sw::PXSDK::Instance()->Report.Init();
    return hub;
  }
  std::vector<std::string> reports_;
};

TEST_F(GUserBattleTest, FragmentsMakeStarsAndSpendingNeedsEnough) {
  GUserBattle& b = Start().DBattle();
  EventTap& updates = Tap(sw::GEventKey::STAR_NUMBER_UPDATE);
  // Five fragments make a star: 14 give 2 stars and 4 left over. Spending 2 stars takes 10
  // fragments, and the remaining 4 can't pay for another.
  b.AddStarFragment(14);
  EXPECT_EQ(b.StarNumber(), 2);
  EXPECT_EQ(b.StarFragmentRemainder(), 4);
  EXPECT_TRUE(b.ConsumeStar(2));
  EXPECT_EQ(b.StarFragment(), 4);
  EXPECT_FALSE(b.ConsumeStar(1));
  EXPECT_TRUE(b.ConsumeStar(0));
  EXPECT_EQ(b.StarFragment(), 4);
  // Three posts match the three calls that succeeded: adding 14, spending 2 and spending 0.
  EXPECT_EQ(updates.args.size(), 3u);
  EXPECT_FALSE(b.ConsumeStar(-3)) << "spending a negative number of stars is refused";
  EXPECT_EQ(b.StarFragment(), 4);
  EXPECT_EQ(updates.args.size(), 3u);
  EXPECT_TRUE(Logged("ConsumeStar(-3)"));
}

TEST_F(GUserBattleTest, LevelsAdvanceToTheLastAndResetAfterAFailure) {
  GUserData& hub = StartRun();
  GUserBattle& b = hub.DBattle();
  const int maxLevel = GTableData::Instance()->DLevel().MaxLevel();
  // The second half of the test climbs to level 5, so the table needs at least that many levels.
  ASSERT_GE(maxLevel, 5);
  hub.DPet().AddPet(1);
  b.LevelPass();
  EXPECT_EQ(b.Level(), 2);
  // Pets last for one level only: passing it clears them.
  EXPECT_TRUE(hub.DPet().PetOwn().empty());
  while (b.Level() < maxLevel) b.LevelPass();
  reports_.clear();
  // Passing the last level still reports it but does not move beyond it.
  b.LevelPass();
  EXPECT_EQ(b.Level(), maxLevel);
  EXPECT_EQ(reports_, std::vector<std::string>{"level_pass " + std::to_string(maxLevel)});

  b.LevelReset();
  // Four passes from level 1 reach level 5. Health, stars and equipment are then changed too, so
  // each reset after the failure can be seen.
  for (int i = 1; i < 5; ++i) b.LevelPass();
  hub.DRole().HPConsume(2);
  b.AddStarFragment(7);
  b.EquipAdd(EquipID::Hammer);
  reports_.clear();
  b.LevelFailure();
  // The report carries the level that was lost, so it has to be taken before the level goes back
  // to 1.
  EXPECT_EQ(reports_, std::vector<std::string>{"level_failure 5"});
  EXPECT_EQ(b.Level(), 1);
  EXPECT_EQ(b.StarFragment(), 0);
  EXPECT_TRUE(b.EquipOwn().empty());
  EXPECT_EQ(hub.DRole().HP(), hub.DRole().HPMax());
}

TEST_F(GUserBattleTest, EquipmentPriceAndOffer) {
  GUserBattle& b = Start().DBattle();
  // The price is 5 at levels 1 and 2; from there these samples follow 5 x (level - 1), so level 3
  // costs 10 and level 10 costs 45.
  const std::vector<std::pair<int, int>> prices = {{1, 5}, {2, 5}, {3, 10}, {5, 20}, {10, 45}};
  for (auto [level, price] : prices) {
    // Each case climbs from level 1 again, so level - 1 passes reach the level under test.
    b.LevelReset();
    for (int i = 1; i < level; ++i) b.LevelPass();
    ASSERT_EQ(b.Level(), level);
    EXPECT_EQ(b.EquipPrice(), price) << level;
  }

  std::vector<EquipID> all = GTableData::Instance()->DEquip().AllEquip();
  auto offer = b.EquipRandom();
  EXPECT_EQ(offer.size(), 3u);
  // Owned equipment is not offered again. With all but Brick owned, the offer shrinks from three
  // to that one, and then to none.
  for (EquipID id : all) {
    if (id != EquipID::Brick) b.EquipAdd(id);
  }
  EXPECT_EQ(b.EquipRandom(), std::vector<EquipID>{EquipID::Brick});
  b.EquipAdd(EquipID::Brick);
  EXPECT_TRUE(b.EquipRandom().empty());
}

// The price list ends at level 11: every later level costs its last price.
TEST_F(GUserBattleTest, EquipmentPriceBeyondTheLastListedLevelStaysAtFifty) {
  // The added rows copy the last one under new IDs. This relies on the listed IDs running from 1
  // without a gap, so that size() + 1 is the next one.
  nlohmann::json levels = SourceRows("Level");
  const nlohmann::json last = levels.back();
  for (int id = levels.size() + 1; id <= 20; ++id) {
    nlohmann::json row = last;
    row["ID"] = id;
    levels.push_back(row);
  }
  // The table is replaced before Start, so the hub reads the longer list.
  ReplaceTable("Level", levels);
  GUserBattle& b = Start().DBattle();
  ASSERT_EQ(GTableData::Instance()->DLevel().MaxLevel(), 20);
  std::map<int, int> priceAt;
  for (int level = 1; level <= 20; ++level) {
    ASSERT_EQ(b.Level(), level);
    priceAt[level] = b.EquipPrice();
    // The pass at level 20 stays there, and the loop ends with it.
    b.LevelPass();
  }
  EXPECT_EQ(priceAt[10], 45);
  EXPECT_EQ(priceAt[11], 50);
  EXPECT_EQ(priceAt[12], 50);
  EXPECT_EQ(priceAt[20], 50);
}

TEST_F(GUserBattleTest, GamePassReportsAndStartsANewRunKeepingEnhancementCountAndAttributes) {
  GUserData& hub = StartRun();
  GUserBattle& b = hub.DBattle();
  using GTable::AttributeID;
  // The run is given a value for everything GamePass should reset, as a field still at its default
  // would prove nothing. Four passes lead to level 5.
  for (int i = 0; i < 4; ++i) b.LevelPass();
  b.AddStarFragment(12);
  b.ComboLevelMaxUpdate(9);
  // Enabling grants ten strikes and one is spent here, which leaves the 9 checked at the end.
  // GamePass switches the enhancement off but does not touch that number.
  b.WeaponEnhancedEnable();
  b.WeaponEnhancedConsume();
  b.EquipAdd(EquipID::Brick);
  b.AttributeOverlay(AttributeID::MoveDownSpeedAdd, 2);
  hub.DPet().AddPet(1);
  hub.DRole().HPConsume(1);
  ASSERT_LT(hub.DRole().HP(), hub.DRole().HPMax());
  reports_.clear();

  b.GamePass();
  EXPECT_EQ(reports_, std::vector<std::string>{"game_pass"}) << "no properties";
  EXPECT_EQ(b.Level(), 1);
  EXPECT_EQ(b.StarFragment(), 0);
  EXPECT_EQ(b.ComboLevelMax(), 0);
  EXPECT_FALSE(b.IsWeaponEnhanced());
  EXPECT_TRUE(b.EquipOwn().empty());
  EXPECT_TRUE(hub.DPet().PetOwn().empty());
  EXPECT_EQ(hub.DRole().HP(), hub.DRole().HPMax());
  // Kept across the reset.
  EXPECT_EQ(b.WeaponEnhancedNumber(), 9);
  EXPECT_FLOAT_EQ(b.AttributeValue(AttributeID::MoveDownSpeedAdd), 2);
}

// An attribute whose row names neither Add nor Mul cannot be combined: logged, and it reads 0.
TEST_F(GUserBattleTest, AnAttributeOfNeitherOverlayIsLoggedAndBecomesZero) {
  nlohmann::json attributes = SourceRows("Attribute");
  // Only this one row is changed, to an overlay that is neither of the two known kinds; the Add
  // attribute used below keeps its own.
  for (auto& row : attributes) {
    if (row["ID"] == static_cast<int>(GTable::AttributeID::ComboTimeSlow)) row["Overlay"] = 0;
  }
  ReplaceTable("Attribute", attributes);
  GUserBattle& b = Start().DBattle();
  b.AttributeOverlay(GTable::AttributeID::ComboTimeSlow, 0.5f);
  EXPECT_FLOAT_EQ(b.AttributeValue(GTable::AttributeID::ComboTimeSlow), 0);
  EXPECT_TRUE(Logged("词条参数错误:ComboTimeSlow"));
  b.AttributeOverlay(GTable::AttributeID::MoveDownSpeedAdd, 2);
  EXPECT_FLOAT_EQ(b.AttributeValue(GTable::AttributeID::MoveDownSpeedAdd), 2) << "the others still combine";
}

TEST_F(GUserBattleTest, TheTenthEnhancedStrikeIsTheLast) {
  GUserBattle& b = Start().DBattle();
  b.WeaponEnhancedEnable();
  // Nine strikes leave one of the ten, so the enhancement is still on; the next one ends it.
  for (int i = 0; i < 9; ++i) b.WeaponEnhancedConsume();
  EXPECT_TRUE(b.IsWeaponEnhanced());
  b.WeaponEnhancedConsume();
  EXPECT_FALSE(b.IsWeaponEnhanced());
}

TEST_F(GUserBattleTest, AttributesCombineByTheirOverlayFromTheDefault) {
  GUserBattle& b = Start().DBattle();
  using GTable::AttributeID;
  // A Mul attribute starts from 1 and an Add attribute from 0. Two overlays of 0.5 therefore give
  // 1 x 0.5 x 0.5 = 0.25, and overlays of 2 and 1 give 0 + 2 + 1 = 3.
  EXPECT_FLOAT_EQ(b.AttributeValue(AttributeID::ComboTimeSlow), 1);
  b.AttributeOverlay(AttributeID::ComboTimeSlow, 0.5f);  // Mul
  b.AttributeOverlay(AttributeID::ComboTimeSlow, 0.5f);
  b.AttributeOverlay(AttributeID::MoveDownSpeedAdd, 2);  // Add
  b.AttributeOverlay(AttributeID::MoveDownSpeedAdd, 1);
  EXPECT_FLOAT_EQ(b.AttributeValue(AttributeID::ComboTimeSlow), 0.25f);
  EXPECT_FLOAT_EQ(b.AttributeValue(AttributeID::MoveDownSpeedAdd), 3);
  b.AttributeClear();
  EXPECT_FLOAT_EQ(b.AttributeValue(AttributeID::MoveDownSpeedAdd), 0);
}

TEST_F(GUserBattleTest, MovementIsRelativeToTheScrollingWalls) {
  GUserBattle& b = Start().DBattle();
  // The wall speed is added to the vertical part alone: up gives 3 + 2 = 5, down gives -3 + 2 =
  // -1, and sideways stays 3. MoveSpeed2 adds it only when moving up, so down stays at -3.
  b.WallMoveSpeed = 2;
  EXPECT_FLOAT_EQ(b.MoveSpeed(3, {0, 1}).y, 5);
  EXPECT_FLOAT_EQ(b.MoveSpeed(3, {0, -1}).y, -1);
  EXPECT_FLOAT_EQ(b.MoveSpeed(3, {1, 0}).x, 3);
  EXPECT_FLOAT_EQ(b.MoveSpeed2(3, {0, -1}).y, -3);
  EXPECT_FLOAT_EQ(b.MoveSpeed2(3, {0, 1}).y, 5);
}

}  // namespace
}  // namespace udtest
