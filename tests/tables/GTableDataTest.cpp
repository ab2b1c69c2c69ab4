/*
 * Checks that the table store loads the whole package while it is being created, and that a
 * damaged package leaves it unready and makes the engine quit. Tests built on the fixture write
 * sealed tables into a private resource folder first and start the engine afterwards, because the
 * store reads the files during that start. They then ask the store for its state, its rows and its
 * failure text, which lasts only as long as the engine. The last test loads the shipped resources
 * instead of written ones.
 */
#include "tables/GTableData.h"

#include <gtest/gtest.h>

#include "tables/TableFixture.h"

namespace {

using tabletest::TableFixture;

TEST_F(TableFixture, TheStoreLoadsEveryTableWhileItIsCreated) {
  // Tables not listed here are still written with content of their own, which is why DPet() has a
  // row below. The repeated ID 1204 shows the duplicate rule through the full path from sealed
  // file to lookup: HP 9 wins.
  WriteTables({{"Monster", R"({"Items": [{"ID": 1204, "HP": 3}, {"ID": 1204, "HP": 9}]})"},
               {"Level", R"({"Items": [{"ID": 2}, {"ID": 1}]})"},
               {"Language", R"({"Items": [{"Key": "hi", "English": "Hi"}]})"}});
  Write("Table/Notes.txt", "not an envelope at all");  // no table asks for it
  Write("Table/Guid.txt", "not an envelope either");   // never decoded
  sw::Engine& engine = StartEngine();
  GTableData* data = GTableData::Instance();
  ASSERT_NE(data, nullptr);
  EXPECT_TRUE(data->IsInit()) << GTableData::LoadFailure();
  // No frame has run yet, so the tables were ready as soon as the engine had started and no caller
  // needs to wait for them.
  EXPECT_EQ(engine.FrameCount(), 0);
  EXPECT_EQ(data->DMonster().Info(1204).HP, 9);
  EXPECT_EQ(data->DLevel().MaxLevel(), 2);
  EXPECT_EQ(data->DLanguage().Text(sw::SystemLanguage::English, "hi"), "Hi");
  EXPECT_EQ(data->DPet().Count(), 1u);
  // Asserted before the loop, which would otherwise index past the end of a shorter list. The loop
  // then pins the order of the units, not just which ones exist.
  ASSERT_EQ(data->TableUnits().size(), 16u);
  for (size_t i = 0; i < 16; ++i) EXPECT_EQ(data->TableUnits()[i]->TableKey(), tabletest::TableKeys()[i]);
  EXPECT_FALSE(engine.QuitRequested());
  EXPECT_TRUE(GTableData::LoadFailure().empty());
}

TEST_F(TableFixture, ABrokenPackageNeverBecomesReady) {
  struct Case {
    std::string label;
    // Spoils one thing in a package that is otherwise complete, so the failure can be put down to
    // that change alone.
    std::function<void(TableFixture&)> damage;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"missing", [](TableFixture& f) { std::filesystem::remove(f.root_ / "Table/Bead.txt"); },
       "Bead: there is no resource Table/Bead"},
      {"not Base64", [](TableFixture& f) { f.Write("Table/Pet.txt", "{\"Items\": []}"); },
       "Pet: does not decode: base64"},
      {"other key",
       [](TableFixture& f) { f.Write("Table/Role.txt", ZKString::GZipEncrypt("{}", "0000000000000000", "I123456789abcdef")); },
       "Role: does not decode: aes: bad padding"},
      {"bad JSON", [](TableFixture& f) { f.Write("Table/Unlock.txt", Seal("{\"Items\": [")); }, "Unlock: Table/Unlock: /: not JSON"},
      {"wrong field", [](TableFixture& f) { f.Write("Table/Level.txt", Seal(R"({"Items": [{"ID": "1"}]})")); },
       "Level: Table/Level: /Items/0/ID: expected an integer"},
      {"no keys", [](TableFixture& f) { std::filesystem::remove(f.root_ / "Config/keys.json"); }, "Config/keys"},
      {"two tables swapped",
       [](TableFixture& f) {
         // Both files decode and hold well-formed JSON, so only the table name stored inside gives
         // the swap away. Monster is the one reported, though Level is just as wrong.
         f.Write("Table/Monster.txt", Seal(MinimalTable("Level")));
         f.Write("Table/Level.txt", Seal(MinimalTable("Monster")));
       },
       "Monster: Table/Monster: /Table: holds the table \"Level\""},
      {"no rows", [](TableFixture& f) { f.Write("Table/Pet.txt", Seal(R"({"Table": "Pet", "Items": []})")); },
       "Pet: Table/Pet: holds no rows"},
      {"no texts", [](TableFixture& f) { f.Write("Table/Language.txt", Seal(R"({"Items": []})")); },
       "Language: Table/Language: holds no rows"},
      {"no first role", [](TableFixture& f) { f.Write("Table/Role.txt", Seal(R"({"Items": [{"ID": 2}]})")); },
       "Role: Table/Role: no row 1, which the game looks up"},
      {"a sound the game plays has no row",
       [](TableFixture& f) { f.Write("Table/Audio.txt", Seal(R"({"Table": "Audio", "Items": [{"ID": 1}]})")); },
       "Audio: Table/Audio: no row 2 (BGM_MAP1), which the game looks up"},
  };
  for (const Case& c : cases) {
    // Writing the tables and the keys again undoes the damage of the case before, such as a
    // deleted Bead.txt or keys.json.
    WriteTables();
    Write("Config/keys.json", tabletest::kKeys);
    c.damage(*this);
    sw::Engine& engine = StartEngine();
    GTableData* data = GTableData::Instance();
    // The store exists even when its load failed; callers have to ask IsInit() rather than test
    // the pointer.
    ASSERT_NE(data, nullptr) << c.label;
    EXPECT_FALSE(data->IsInit()) << c.label;
    EXPECT_NE(GTableData::LoadFailure().find(c.expected), std::string::npos) << c.label << ": " << GTableData::LoadFailure();
    // Compares just the first eight characters, for example "Pet: doe" from "Pet: does not decode:
    // base64", which ties the log line to the right table. The full text is checked against
    // LoadFailure() above.
    EXPECT_TRUE(Logged("broken table package: " + c.expected.substr(0, 8))) << c.label;
    EXPECT_TRUE(engine.QuitRequested()) << c.label;
    EXPECT_EQ(GTableData::LoadFailure().find("K123456789abcdef"), std::string::npos) << "a key leaked";
    // The engine has to go before the next check, since its end is what clears the failure text.
    // It also lets the next case start from a clean state.
    engine_.reset();
    EXPECT_TRUE(GTableData::LoadFailure().empty()) << "the failure belongs to its engine";
  }
}

TEST_F(TableFixture, TwoResourcesOfOneNameLoadInNameOrder) {
  // Both ways round: what the files hold never decides, "Pet.txt" comes after "Pet.bytes".
  for (bool swap : {false, true}) {
    // With swap false, Pet.bytes holds alpha and Pet.txt bravo, and bravo is expected; with swap
    // true the contents trade places and alpha is expected. Pet.txt wins both times, so the file
    // name decides.
    const std::string a = R"({"Items": [{"ID": 1, "Prefab": "alpha"}]})";
    const std::string b = R"({"Items": [{"ID": 1, "Prefab": "bravo"}]})";
    WriteTables();
    Write("Table/Pet.bytes", Seal(swap ? b : a));
    Write("Table/Pet.txt", Seal(swap ? a : b));
    StartEngine();
    GTableData* data = GTableData::Instance();
    ASSERT_TRUE(data->IsInit()) << GTableData::LoadFailure();
    EXPECT_TRUE(Logged("two resources are named Pet"));
    EXPECT_EQ(data->DPet().Count(), 1u);
    EXPECT_EQ(data->DPet().Info(1).Prefab, swap ? "alpha" : "bravo");
    engine_.reset();
    std::filesystem::remove(root_ / "Table/Pet.bytes");
  }
}

// The shipped package: every table decodes and the run of ten levels is there.
TEST(GTableDataShippedTest, TheBuiltTablesLoad) {
  // The engine is a local here, with no fixture: it reads the real resource folder and goes when
  // the test ends.
  sw::Engine engine({true, SPINWARD_RESOURCES_DIR});
  engine.Scenes().CreateScene("Test");
  GTableData* data = GTableData::Instance();
  ASSERT_TRUE(data->IsInit()) << GTableData::LoadFailure();
  // These counts pin the shipped content, so adding a level, a role or a bead to the tables means
  // changing the number here.
  EXPECT_EQ(data->DLevel().MaxLevel(), 10);
  EXPECT_EQ(data->DEquip().AllEquip().size(), 21u);
  EXPECT_EQ(data->DRole().AllRoleID().size(), 4u);
  EXPECT_EQ(data->DBead().AllBeads().size(), 5u);
  EXPECT_EQ(data->DAudio().Key(GTable::AudioID::BGM_MAIN), "BGM_MAIN");
  EXPECT_FALSE(data->DLanguage().Text(sw::SystemLanguage::Japanese, "box_combo").empty());
}

}  // namespace
