// Records are read field by field from the "Items" list; a field of the wrong kind names the
// table, the row and the field.
#include "tables/GTableBase.h"

#include <gtest/gtest.h>

#include "platform/core/ContentError.h"
#include "tables/GTableLevel.h"
#include "tables/GTableMonster.h"
#include "tables/GTableUnlock.h"

namespace {

using GTable::GTableMonster;

// Only ID and Speed are set by the row. Extra matches no field of the record and is passed over
// without an error, while HP, IsStarAutoGet and Prefab stay at the values a fresh record starts
// with.
TEST(GTableBaseTest, AbsentFieldsKeepTheirDefaults) {
  GTableMonster monsters;
  monsters.InitData(R"({"Items": [{"ID": 7, "Speed": 2, "Extra": "ignored"}]})");
  const GTable::Monster& m = monsters.Info(7);
  EXPECT_EQ(m.HP, 0);
  EXPECT_FALSE(m.IsStarAutoGet);
  EXPECT_EQ(m.Speed, 2.0f);  // an integer is a fine float
  EXPECT_EQ(m.Prefab, "");
}

TEST(GTableBaseTest, MalformedRowsNameTableRowAndField) {
  struct Case {
    const char* json;
    const char* expected;
  };
  // The path counts rows from zero, so a bad HP in the second row reads /Items/1/HP. 4294967296 is
  // 2^32, one past what 32 bits hold, and has to be refused rather than wrapped to 0. 1e300 fits a
  // double but not a float (largest about 3.4e38), so the field reports it; 1e400 overflows the
  // double as well, so the parser gives up on the whole text and the error names the root instead
  // of a field.
  const Case cases[] = {
      {R"({"Items": [{"ID": 1}, {"ID": 2, "HP": "ten"}]})", "Table/Monster: /Items/1/HP: expected an integer, got a string"},
      {R"({"Items": [{"ID": 1.5}]})", "/Items/0/ID: expected an integer"},
      {R"({"Items": [{"ID": 4294967296}]})", "/Items/0/ID: expected a 32-bit integer"},
      {R"({"Items": [{"IsStarAutoGet": 1}]})", "/Items/0/IsStarAutoGet: expected a boolean"},
      {R"({"Items": [{"Prefab": null}]})", "/Items/0/Prefab: expected a string, got null"},
      {R"({"Items": [{"Speed": 1e300}]})", "/Items/0/Speed: expected a number in the float range"},
      {R"({"Items": [3]})", "/Items/0: expected a record object"},
      {R"({"Rows": []})", "Table/Monster: /Items: expected a list of records"},
      {R"([])", "Table/Monster: /: expected an object"},
      {R"({"Items": [)", "Table/Monster: /: not JSON"},
      {R"({"Items": [{"Speed": 1e400}]})", "Table/Monster: /: not JSON"},
  };
  for (const Case& c : cases) {
    GTableMonster monsters;
    // A plain try block, because the message itself is under test. ADD_FAILURE is reached only
    // when InitData returns, that is when it took the malformed text.
    try {
      monsters.InitData(c.json);
      ADD_FAILURE() << "accepted " << c.json;
    } catch (const sw::ContentError& e) {
      // A search for a part of the message, so a case may leave out the table name or the "got
      // ..." ending where another case covers it.
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
    }
  }
  GTable::GTableLevel levels;
  try {
    // Inside a list field the element's index is added to the path: 1101 at index 0 is read, "x"
    // at index 1 fails as Monster/1.
    levels.InitData(R"({"Items": [{"ID": 1, "Monster": [1101, "x"]}]})");
    ADD_FAILURE();
  } catch (const sw::ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("Table/Level: /Items/0/Monster/1: expected an integer"), std::string::npos)
        << e.what();
  }
}

TEST(GTableBaseTest, EnumerationsReadByNameOrByAListedNumber) {
  using GTable::UnlockFactor;
  using GTable::UnlockID;
  GTable::GTableUnlock unlocks;
  // The first row gives both enumerations by name, the second both by number: 101 is Role2 and 4
  // is CompleteLevel.
  unlocks.InitData(R"({"Items": [{"ID": "Weapon3", "Factor": "ComboMax", "Value": 50},
                                 {"ID": 101, "Factor": 4, "Value": 3}]})");
  EXPECT_EQ(unlocks.Info(UnlockID::Weapon3).Factor, UnlockFactor::ComboMax);
  EXPECT_EQ(unlocks.Info(UnlockID::Role2).Factor, UnlockFactor::CompleteLevel);

  // The message lists the accepted names in this fixed order, so a change to the names of
  // UnlockFactor has to be made here too.
  const std::string accepted =
      "expected one of None, Defeat1204, ComboMax, Ads, CompleteLevel, DesertCombo, Defeat1301 (or its number)";
  struct Case {
    const char* factor;
    const char* got;
  };
  // Numbers are checked before they are narrowed: 18446744073709551615 is 2^64 - 1, which would
  // turn into -1 in a signed type, yet the message must show it as written. 2.0 is refused for
  // being a floating-point number, although 2 is the number of ComboMax.
  const Case cases[] = {
      {R"("Combo")", R"(got "Combo")"},  // not a name of this enumeration
      {R"("combomax")", R"(got "combomax")"},  // names are case-sensitive
      {"7", "got 7"},
      {"-1", "got -1"},
      {"18446744073709551615", "got 18446744073709551615"},
      {"2.0", "got a number"},
      {"true", "got a boolean"},
      {"null", "got null"},
  };
  for (const Case& c : cases) {
    // Row 0 has no Factor and must pass, so the error has to come from row 1. That makes
    // /Items/1/Factor below show that rows are really counted.
    std::string json = std::string(R"({"Items": [{"ID": 101}, {"ID": 201, "Factor": )") + c.factor + "}]}";
    try {
      unlocks.InitData(json);
      ADD_FAILURE() << "accepted " << json;
    } catch (const sw::ContentError& e) {
      EXPECT_EQ(e.File(), "Table/Unlock");
      EXPECT_EQ(e.Where(), "/Items/1/Factor");
      EXPECT_NE(std::string(e.what()).find(accepted + ", " + c.got), std::string::npos) << e.what();
    }
  }
}

TEST(GTableBaseTest, LaterDuplicateWinsAndKeepsTheFirstPlace) {
  GTableMonster monsters;
  // The third row replaces the record of the first, giving HP 2, but ID 5 keeps its place ahead of
  // 3. Code that walks Ids() therefore sees one entry for each ID, in order of first appearance.
  monsters.InitData(R"({"Items": [{"ID": 5, "HP": 1}, {"ID": 3}, {"ID": 5, "HP": 2}]})");
  EXPECT_EQ(monsters.Info(5).HP, 2);
  EXPECT_EQ(monsters.Ids(), (std::vector<int>{5, 3}));
}

TEST(GTableBaseTest, AnEmptyListGivesAnEmptyTable) {
  GTableMonster monsters;
  monsters.InitData(R"({"Items": [{"ID": 1}]})");
  monsters.InitData(R"({"Items": []})");  // a reload starts from nothing
  EXPECT_EQ(monsters.Count(), 0u);
  EXPECT_FALSE(monsters.Contains(1));
  EXPECT_THROW(monsters.Info(1), GTable::GTableMissingRow);
}

// A parameter record as a reader declares it: plain members with their defaults, and a Visit that
// ParseParam uses to fill them. Members whose key is absent from the text keep the default given
// here.
struct StabParam {
  float CD = 0, Speed = 0, Time = 0;
  std::string Icon;
  int ExclusiveWeapon = 0;
  std::vector<float> BulletAngle;
  // Ties each JSON key to its member. The members go in by reference so that the visitor can write
  // to them, and its overloads choose the expected kind from the member's type; a key misspelt
  // here would leave its member at the default.
  void Visit(GTable::GTableFieldVisitor& v) {
    v.Field("CD", CD);
    v.Field("Speed", Speed);
    v.Field("Time", Time);
    v.Field("Icon", Icon);
    v.Field("ExclusiveWeapon", ExclusiveWeapon);
    v.Field("BulletAngle", BulletAngle);
  }
};

TEST(GTableBaseTest, ParameterTextsParseIntoTheReadersRecord) {
  auto p = GTable::ParseParam<StabParam>(R"({"CD": 8, "Time": 1.5, "Icon": "ui_skill", "BulletAngle": [-15, 0, 15]})",
                                         "Table/SkillParam/Items/0/Param");
  EXPECT_EQ(p.CD, 8.f);
  EXPECT_EQ(p.Speed, 0.f);
  EXPECT_EQ(p.Icon, "ui_skill");
  EXPECT_EQ(p.BulletAngle, (std::vector<float>{-15, 0, 15}));
  // A quoted number is not converted: "8" for a float member is an error, as in a table row.
  EXPECT_THROW(GTable::ParseParam<StabParam>(R"({"CD": "8"})", "x"), sw::ContentError);
  EXPECT_THROW(GTable::ParseParam<StabParam>("", "x"), sw::ContentError);
}

}  // namespace
