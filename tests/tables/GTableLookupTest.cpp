// The lookups each table offers beyond Info(id).
#include <gtest/gtest.h>

#include "tables/GTableAudio.h"
#include "tables/GTableBead.h"
#include "tables/GTableEquip.h"
#include "tables/GTableLanguage.h"
#include "tables/GTableLevel.h"
#include "tables/GTableObstacle.h"
#include "tables/GTableRole.h"
#include "tables/GTableRoleWeapon.h"
#include "tables/GTableSkillParam.h"
#include "tables/GTableUnlock.h"

namespace {

using namespace GTable;
using sw::SystemLanguage;

TEST(GTableLookupTest, LanguageTextsByLanguageAndKey) {
  GTableLanguage lang;
  // In this raw string the JSON holds two backslashes and an n, which the parser turns into one
  // backslash and an n. The line break expected below is thus made by the table, not by JSON.
  lang.InitData(R"({"Items": [
    {"Key": "box_combo", "ChineseSimplified": "连击 {0}", "English": "Combo {0}\\nwell done", "Korean": "콤보 {0}"},
    {"Key": "empty"}]})");
  EXPECT_EQ(lang.Text(SystemLanguage::English, "box_combo"), "Combo {0}\nwell done");
  EXPECT_EQ(lang.Text(SystemLanguage::ChineseSimplified, "box_combo"), "连击 {0}");
  EXPECT_EQ(lang.Text(SystemLanguage::Korean, "box_combo"), "콤보 {0}");
  // A missing text gives an empty string; there is no fallback to English or to another Chinese
  // column.
  EXPECT_EQ(lang.Text(SystemLanguage::Italian, "box_combo"), "") << "no Italian column";
  EXPECT_EQ(lang.Text(SystemLanguage::Chinese, "box_combo"), "") << "only the simplified column is mapped";
  EXPECT_EQ(lang.Text(SystemLanguage::English, "missing"), "");
  // A row without a single text still counts as a key.
  EXPECT_EQ(lang.Keys(), (std::vector<std::string>{"box_combo", "empty"}));
  // a, two backslashes, n, b, backslash, n: only a backslash right before n pairs with it
  lang.AddText(SystemLanguage::German, "box_combo", "a\\\\nb\\n");
  EXPECT_EQ(lang.Text(SystemLanguage::German, "box_combo"), "a\\\nb\n");
}

TEST(GTableLookupTest, MaxLevelIsTheLargestNumberInAnyOrder) {
  GTableLevel levels;
  // The largest ID stands in the middle, so neither the first nor the last row, nor the row count
  // of 3, would give 10.
  levels.InitData(R"({"Items": [{"ID": 3, "Name": "lv3"}, {"ID": 10}, {"ID": 1}]})");
  EXPECT_EQ(levels.MaxLevel(), 10);
  EXPECT_EQ(levels.LevelName(3), "lv3");
  // Loading again has to reset the maximum too; a value left over from the first load would still
  // give 10.
  levels.InitData(R"({"Items": []})");
  EXPECT_EQ(levels.MaxLevel(), 0);
}

TEST(GTableLookupTest, NormalWeaponsInFileOrderAsACopy) {
  GTableRoleWeapon weapons;
  // ID 4 comes first as a normal weapon and then again as one that is not. The later row wins, so
  // 4 must drop out of the list, leaving 6 and 1 in file order.
  weapons.InitData(R"({"Items": [{"ID": 6, "IsNormal": true}, {"ID": 2}, {"ID": 1, "IsNormal": true},
                                 {"ID": 4, "IsNormal": true}, {"ID": 4, "IsNormal": false}]})");
  std::vector<int> normal = weapons.NormalWeapons();
  EXPECT_EQ(normal, (std::vector<int>{6, 1}));
  // Changes the returned list, then asks again: the table's own list must not have moved with it.
  normal.push_back(99);
  normal[0] = 0;
  EXPECT_EQ(weapons.NormalWeapons(), (std::vector<int>{6, 1}));
}

TEST(GTableLookupTest, UnlocksByFactorInFileOrder) {
  GTableUnlock unlocks;
  unlocks.InitData(R"({"Items": [{"ID": 202, "Factor": 2, "Value": 50}, {"ID": 101, "Factor": 4, "Value": 3},
                                 {"ID": 201, "Factor": 2, "Value": 20}]})");
  // Returns a pointer, null when no row has the factor, as for Ads below; check it before use.
  // Rows 202 and 201 come out as Weapon3, Weapon2, in file order and not sorted by number.
  const auto* combo = unlocks.UnlockIDByFactor(UnlockFactor::ComboMax);
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(*combo, (std::vector<UnlockID>{UnlockID::Weapon3, UnlockID::Weapon2}));
  EXPECT_EQ(unlocks.UnlockIDByFactor(UnlockFactor::Ads), nullptr);
  EXPECT_EQ(unlocks.Info(UnlockID::Role2).Value, 3);
}

TEST(GTableLookupTest, FreshListsInMapOrder) {
  GTableEquip equip;
  equip.InitData(R"({"Items": [{"ID": 18}, {"ID": 1}, {"ID": 5}]})");
  std::vector<EquipID> all = equip.AllEquip();
  EXPECT_EQ(all, (std::vector<EquipID>{EquipID::SmallPistol, EquipID::BaseballBat, EquipID::Elephant}));
  // Erasing from the returned list leaves the table with all three rows, since each call builds a
  // new one.
  all.erase(all.begin());
  EXPECT_EQ(equip.AllEquip().size(), 3u);

  GTableRole roles;
  roles.InitData(R"({"Items": [{"ID": 2}, {"ID": 1}]})");
  // Role 2 stays ahead of role 1: the IDs are not sorted.
  EXPECT_EQ(roles.AllRoleID(), (std::vector<int>{2, 1}));
}

TEST(GTableLookupTest, BeadsNotInUseAreAbsent) {
  GTableBead beads;
  // A row with IsUse false is dropped from the table itself, not just from AllBeads(), so Info
  // throws for it as it would for an ID that was never listed.
  beads.InitData(R"({"Items": [{"ID": 3, "IsUse": true}, {"ID": 1, "IsUse": false}, {"ID": 5, "IsUse": true}]})");
  EXPECT_EQ(beads.AllBeads(), (std::vector<BeadID>{BeadID::WeaponSpeedUp, BeadID::Weapon1}));
  EXPECT_THROW(beads.Info(BeadID::RoleBigger), GTableMissingRow);
}

TEST(GTableLookupTest, ColumnShortcuts) {
  GTableAudio audio;
  audio.InitData(R"({"Items": [{"ID": 110, "Key": "Hit1"}]})");
  EXPECT_EQ(audio.Key(AudioID::Hit1), "Hit1");
  GTableSkillParam params;
  // Param is a string that itself holds JSON. The table hands it back as text, with the escaped
  // quotes resolved but the inner object not parsed.
  params.InitData(R"({"Items": [{"ID": 1204, "Param": "{\"FollowMax\": 6}"}]})");
  EXPECT_EQ(params.Param(1204), R"({"FollowMax": 6})");
  EXPECT_EQ(GTableObstacle::FinalID, 99);
  EXPECT_EQ(GTableObstacle::BoxID, 100);
  try {
    params.Param(7);
    ADD_FAILURE();
  } catch (const GTableMissingRow& e) {
    // Compares the whole message, so both the table's name and the ID asked for have to be in it.
    EXPECT_STREQ(e.what(), "SkillParam: no row 7");
  }
}

TEST(GTableLookupTest, EnumerationNamesRoundTrip) {
  EXPECT_EQ(EnumName(AudioID::BGM_MAIN), "BGM_MAIN");
  EXPECT_EQ(EnumName(UnlockID::Weapon6), "Weapon6");
  EXPECT_EQ(EnumFromName<EquipID>("GhostTombstone"), EquipID::GhostTombstone);
  // A number outside the enumeration gives an empty name instead of an error, so a caller has to
  // allow for that.
  EXPECT_EQ(EnumName(static_cast<EffectID>(5)), "");
  EXPECT_TRUE(IsEnumValue<BulletID>(1016));
  EXPECT_FALSE(IsEnumValue<BulletID>(1017));
  // The entry counts catch a value that is added to or lost from these lists; update them together
  // with the enumerations.
  EXPECT_EQ(EnumInfo<AudioID>::entries.size(), 35u);
  EXPECT_EQ(EnumInfo<EquipID>::entries.size(), 22u);
}

}  // namespace
