// The hub's decorations follow the level the player has reached, and reaching the hub at level L
// counts L - 1 completed levels towards the unlocks.
#include "hub/BuildManager.h"

#include <ostream>

#include "HubFixture.h"

namespace hubtest {
namespace {

struct LevelCase {
  int level;
  bool shownInLevel1;   // a `_nodeShowInLevel1` object
  bool hiddenInLevel1;  // a `_nodeHideInLevel1` object
  bool hiddenInLevel9;  // a `_nodeHideInLevel9` object
  int completeLevel;    // the CompleteLevel factor afterwards
};

void PrintTo(const LevelCase& c, std::ostream* os) { *os << "level " << c.level; }

class BuildManagerTest : public HubFixture, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(BuildManagerTest, SetsTheLevelGatedObjectsAndCountsCompletedLevels) {
  const LevelCase& c = GetParam();
  GUserData& data = StartData();
  for (int l = 1; l < c.level; ++l) data.DBattle().LevelPass();
  ASSERT_EQ(data.DBattle().Level(), c.level);

  sw::SceneObject& hub = engine().CreateObject("Hub");
  hub.SetActive(false);
  sw::SceneObject& welcome = engine().CreateObject("Welcome", &hub);
  sw::SceneObject& path = engine().CreateObject("WornPath", &hub);
  path.SetActive(false);  // starts hidden: the manager must switch it on
  sw::SceneObject& trophyPlinth = engine().CreateObject("EmptyPlinth", &hub);
  auto& manager = hub.AddComponent<BuildManager>();
  manager._nodeShowInLevel1 = {&welcome};
  manager._nodeHideInLevel1 = {&path};
  manager._nodeHideInLevel9 = {&trophyPlinth};
  hub.SetActive(true);
  Frames(2);

  ASSERT_TRUE(manager.IsStarted());
  EXPECT_EQ(welcome.ActiveSelf(), c.shownInLevel1);
  EXPECT_EQ(path.ActiveSelf(), c.hiddenInLevel1);
  EXPECT_EQ(trophyPlinth.ActiveSelf(), c.hiddenInLevel9);
  EXPECT_EQ(data.DUnlock().GetFactorValue(GTable::UnlockFactor::CompleteLevel), c.completeLevel);
}

INSTANTIATE_TEST_SUITE_P(Levels, BuildManagerTest,
                         ::testing::Values(LevelCase{1, true, false, true, 0}, LevelCase{2, false, true, true, 1},
                                           LevelCase{8, false, true, true, 7}, LevelCase{9, false, true, false, 8},
                                           LevelCase{10, false, true, false, 9}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

}  // namespace
}  // namespace hubtest
