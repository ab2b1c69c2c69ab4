/*
 * Checks how the game settings are read from JSON: the defaults without an asset, the actor layer
 * mask, the language list and the asset that ships with the game. Layer names are looked up in a
 * global table, so tests that load it reset it at the end. Bad language entries must fail with an
 * error that names the asset and the place in the JSON.
 */
#include <nlohmann/json.hpp>
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "platform/core/Layers.h"
#include "shell/GGameConfig.h"

namespace sw {
namespace {

using GGameConfigTest = test::ShellFixture;

TEST_F(GGameConfigTest, WithoutAnAssetTheDefaultsHold) {
  const GGameConfig& c = GGameConfig::Instance();
  EXPECT_EQ(c.WallLeft, -5);
  EXPECT_EQ(c.WallRight, 5);
  EXPECT_FLOAT_EQ(c.WallTop, 9.6f);
  EXPECT_FLOAT_EQ(c.WallBottom, -9.6f);
  EXPECT_EQ(c.WallBottomOffset, 5);
  EXPECT_EQ(c.WallTopOffset, 3);
  EXPECT_EQ(c.CameraTopOffset, 2);
  EXPECT_EQ(c.CameraBottomOffset, 5);
  EXPECT_EQ(c.ActorLayer, 0u);
  EXPECT_TRUE(c.Languages.empty());
  EXPECT_TRUE(c.AtlasPath.empty());
  EXPECT_TRUE(c.AudioPath.empty());
}

TEST_F(GGameConfigTest, ActorLayerReadsAMaskOrLayerNames) {
  // The position in the list is the bit: Role is 1 and Monster 2, so together they give 2 + 4 = 6.
  // The plain number 12 is taken as it stands.
  Layers::Load(nlohmann::json::parse(R"({"layers": ["Default", "Role", "Monster"]})"));
  struct Case {
    const char* json;
    uint32_t mask;
  } cases[] = {{R"({"ActorLayer": 12})", 12u}, {R"({"ActorLayer": ["Role", "Monster"]})", 6u}, {"{}", 0u}};
  for (const Case& c : cases) {
    // A fresh object per case, so a mask from the case before cannot hide a missing one.
    GGameConfig config;
    from_json(nlohmann::json::parse(c.json), config);
    EXPECT_EQ(config.ActorLayer, c.mask) << c.json;
  }
  GGameConfig config;
  // An unknown layer name is a ContentError, while a value of the wrong type comes through as the
  // JSON library's own exception.
  EXPECT_THROW(from_json(nlohmann::json::parse(R"({"ActorLayer": ["Nowhere"]})"), config), ContentError);
  EXPECT_THROW(from_json(nlohmann::json::parse(R"({"WallLeft": "far"})"), config), nlohmann::json::exception);
  Layers::Reset();
}

TEST_F(GGameConfigTest, LanguagesAreReadByNameOrByTheirNumber) {
  GGameConfig config;
  // 10 is the number of English, and both forms may stand in one list.
  from_json(nlohmann::json::parse(R"({"Languages": [{"Language": "Korean"}, {"Language": 10}]})"), config);
  ASSERT_EQ(config.Languages.size(), 2u);
  EXPECT_EQ(config.Languages[0].Language, SystemLanguage::Korean);
  EXPECT_EQ(config.Languages[1].Language, SystemLanguage::English);

  struct Case {
    const char* json;
    // The path leads to the faulty entry, with list positions counted from 0; the text after it is
    // a part of the expected message.
    const char* where;
    const char* what;
  } cases[] = {
      {R"({"Languages": [{"Language": "English"}, {"Language": "Klingon"}]})", "/Languages/1/Language",
       "expected one of Afrikaans, Arabic, Basque"},
      {R"({"Languages": [{"Language": 43}]})", "/Languages/0/Language",
       "ChineseTraditional, Unknown (or its number), got 43"},
      {R"({"Languages": [{"Language": "english"}]})", "/Languages/0/Language", R"(got "english")"},
      {R"({"Languages": ["English"]})", "/Languages/0", R"(expected an object with "Language", got a string)"},
      {R"({"Languages": {"Language": "English"}})", "/Languages", "expected a list"},
  };
  for (const Case& c : cases) {
    try {
      from_json(nlohmann::json::parse(c.json), config);
      ADD_FAILURE() << "accepted " << c.json;
    } catch (const ContentError& e) {
      EXPECT_EQ(e.File(), "ConfigAsset/GGameConfig");
      EXPECT_EQ(e.Where(), c.where) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.what), std::string::npos) << e.what();
    }
  }
}

TEST(GGameConfigShipped, OffersTheNineLanguagesAndNamesPathsThatExist) {
  Engine engine({true, SPINWARD_RESOURCES_DIR});
  const GGameConfig& c = GGameConfig::Instance();
  // With the nine languages below all present, a size of 9 also means that the list holds no other
  // language and no duplicate.
  ASSERT_EQ(c.Languages.size(), 9u);
  for (SystemLanguage l : {SystemLanguage::ChineseSimplified, SystemLanguage::English, SystemLanguage::Russian,
                           SystemLanguage::Spanish, SystemLanguage::Portuguese, SystemLanguage::German,
                           SystemLanguage::Japanese, SystemLanguage::French, SystemLanguage::Korean}) {
    EXPECT_TRUE(c.HasLanguage(l)) << Device::LanguageName(l);
  }
  EXPECT_FALSE(c.HasLanguage(SystemLanguage::ChineseTraditional));
  EXPECT_TRUE(engine.GetResources().Exists(c.AtlasPath));
  EXPECT_TRUE(std::filesystem::is_directory(engine.GetResources().Root() / c.AudioPath));
  // Actors are the role and its weapon, monsters and theirs, bullets, walls, props, buildings
  // and the final line; pickups, pets and the UI are not.
  Layers::Load(*engine.GetResources().LoadJson("Config/layers"));
  // Mask looks the names up in the table loaded just above, so the load has to come first.
  EXPECT_EQ(c.ActorLayer, Layers::Mask({"Role", "RoleWeapon", "Monster", "MonsterWeapon", "Bullet", "Wall", "Prop",
                                        "Building", "Final"}));
  Layers::Reset();
}

}  // namespace
}  // namespace sw
