#include <gtest/gtest.h>

#include <string>

#include "MonsterFixture.h"
#include "monster/MonsterManager.h"
#include "tables/GTableData.h"
#include "tables/GTableMonster.h"
#include "tables/GTableSkillParam.h"

namespace sw::monster_test {
namespace {

// Every family reads its row through the one reader: whichever family it is, a broken row fails
// the monster's making with the same message, naming the row, the monster and the key.
TEST_F(MonsterFixture, EveryFamilyFailsABrokenParameterRowTheSameWay) {
  struct Case {
    int id;
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      // A key left out is an error, not a 0: a heart flower without Heart would spill nothing.
      {102, "{}", "skill parameter row 102 of monster 102: \"Heart\" is missing or no number"},
      {102, R"({"Heart": 1.5})", "skill parameter row 102 of monster 102: \"Heart\" is no whole number"},
      {103, R"({"Damage": 3, "Speed": "fast", "Decelerate": 6})", "row 103 of monster 103: \"Speed\" is missing"},
      {1101, R"({"Speed": 4})", "skill parameter row 1101 of monster 1101: \"Interval\" is missing or no number"},
      {1204, R"({"WpSpeed": 1, "WpSpeedUp": 1, "WpSpeedUpTime": 1, "FollowMax": 8, "FollowMin": 2, "BackSpeed": 6})",
       "skill parameter row 1204 of monster 1204: \"BackSpeedAcc\" is missing or no number"},
      {1303, R"({"Speed": 3, "BulletAngle": 15, "MoveInterval": 3, "MoveTime": 1})",
       "skill parameter row 1303 of monster 1303: \"BulletAngle\" is missing or no list"},
      {1303, R"({"Speed": 3, "BulletAngle": [0, "up"], "MoveInterval": 3, "MoveTime": 1})",
       "\"BulletAngle\" holds something other than a number"},
      {1403, R"({"ReadyDistance": 5, "FollowTime": 1e60})",
       "skill parameter row 1403 of monster 1403: \"FollowTime\" is missing or no number"},
      {1401, "not json", "skill parameter row 1401 of monster 1401: holds no JSON object"},
  };
  for (const Case& c : cases) {
    auto& text = const_cast<std::string&>(GTableData::Instance()->DSkillParam().Param(c.id));
    const std::string kept = text;
    text = c.text;
    log_.Clear();
    EXPECT_EQ(manager_->CreateMonster(c.id, ActorBase::Camp::Enemy), nullptr) << c.text;
    EXPECT_TRUE(log_.Logged(c.message)) << c.id << " " << c.text << " should log " << c.message;
    text = kept;
  }
  // A row named by the monster but absent from the table.
  auto& row = const_cast<GTable::Monster&>(GTableData::Instance()->DMonster().Info(1301));
  row.SkillParam = 4321;
  EXPECT_EQ(manager_->CreateMonster(1301, ActorBase::Camp::Enemy), nullptr);
  EXPECT_TRUE(log_.Logged("skill parameter row 4321 of monster 1301: no such row"));
  row.SkillParam = 1301;
  EXPECT_NE(manager_->CreateMonster(1301, ActorBase::Camp::Enemy), nullptr) << "the mended row reads again";
}

}  // namespace
}  // namespace sw::monster_test
