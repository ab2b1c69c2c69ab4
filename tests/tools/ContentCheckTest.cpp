// The content checker over the shipped content, and over copies of it with one fault each.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "ToolRun.h"
#include "support/TestFolder.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

using CheckRun = sw::test::ToolRun;

fs::path Source() { return fs::path(SPINWARD_SOURCE_DIR); }

// Lists the gaps in the shipped content that the checker is to accept.
fs::path ShippedExcuses() { return Source() / "tools/contentcheck/expected-missing.json"; }

// Runs the checker that is built beside the game. Unless a test passes its own list, a copy of the
// content is judged with the same excuses as the shipped content.
CheckRun Check(const fs::path& content, const fs::path& excuses = ShippedExcuses()) {
  fs::path tool = fs::path(SPINWARD_EXE).parent_path() / "contentcheck";
  std::string cmd = "'" + tool.string() + "' --content '" + content.string() + "' --expected-missing '" +
                    excuses.string() + "'";
  return sw::test::RunShell(cmd);
}

TEST(ContentCheckTest, TheShippedContentIsConsistent) {
  CheckRun run = Check(Source() / "content");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  // Exit code 0 alone would not show that the excuse list was used; this line in the output does.
  EXPECT_NE(run.output.find("still missing, as expected"), std::string::npos) << run.output;
}

// A copy of the content that a test may damage without touching the source tree. There is no
// SetUp, so a test calls Fresh before it changes anything. The helpers read a table from disk and
// write it back on each call, so several changes to one table add up until the next Fresh.
class ContentCopy : public ::testing::Test {
 protected:

  // Empties the whole scratch folder first, so files that a case added go as well as those it
  // changed.
  void Fresh() {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // Folders are named one by one: a new folder under content that the checker reads must be
    // added here, or the copy will lack it.
    for (const char* part : {"tables", "sprites", "audio", "templates", "scenes", "config", "assets"}) {
      fs::copy(Source() / "content" / part, dir_ / part, fs::copy_options::recursive);
    }
  }
  // Parsing throws when the file is missing or broken, which fails the test.
  Json Table(const std::string& key) {
    std::ifstream in(dir_ / "tables" / (key + ".json"));
    return Json::parse(in);
  }
  // Json sorts the fields of a row by name, but the rows keep their order. Expected messages
  // depend on that order, as in /Items/1/UnlockID.
  void Save(const std::string& key, const Json& doc) { std::ofstream(dir_ / "tables" / (key + ".json")) << doc.dump(1); }
  // Returns a reference into doc, so a change to the row changes the document, and doc must
  // outlive it. The field must be one that the rows have, since [] on a missing field would add it
  // as null.
  Json& Row(Json& doc, const std::string& field, const Json& id) {
    for (Json& row : doc["Items"]) {
      if (row[field] == id) return row;
    }
    // A case aimed at a row that the shipped table no longer has ends the test here, rather than
    // running on undamaged content.
    throw std::runtime_error("no row " + id.dump());
  }
  // Changes one row of a table in place.
  void Edit(const std::string& key, const Json& id, const std::function<void(Json&)>& change) {
    Json doc = Table(key);
    // Language rows are found by their text Key, those of the other tables by a number in ID.
    change(Row(doc, key == "Language" ? "Key" : "ID", id));
    Save(key, doc);
  }
  // Param is a string that itself holds JSON, so it is parsed, changed and written back as text.
  // Editing row["Param"] directly would replace the whole string.
  void EditParam(const std::string& key, int id, const std::function<void(Json&)>& change) {
    Edit(key, id, [&](Json& row) {
      Json p = Json::parse(row["Param"].get<std::string>());
      change(p);
      row["Param"] = p.dump();
    });
  }
  // Takes out the first matching row. If none matches, the table is saved with its rows intact,
  // and the case then fails because the checker finds nothing wrong.
  void Remove(const std::string& key, const Json& id) {
    Json doc = Table(key);
    // Must be a reference: erasing from a copy would leave doc as it was.
    auto& items = doc["Items"];
    for (auto it = items.begin(); it != items.end(); ++it) {
      if ((*it)[key == "Language" ? "Key" : "ID"] == id) {
        items.erase(it);
        // erase makes the iterator invalid, so the loop must not go on with it.
        break;
      }
    }
    Save(key, doc);
  }

  // Declared before dir_, which refers to the path it holds.
  sw::test::TempFolder folder_{"contentcheck"};
  const fs::path& dir_ = folder_.Path();
};

// Each fault is reported with its table, row and field.
TEST_F(ContentCopy, EachFaultIsReportedWithTableRowAndField) {
  // damage runs on a fresh copy, and expected is a piece of the message that must follow from it.
  struct Case {
    std::string label;
    std::function<void()> damage;
    std::string expected;
  };
  // The lambdas do nothing until the loop below calls them. Their expected texts quote shipped
  // values, so a change to the content can call for a change here: level 3 has a MonsterMax of 4,
  // which is why a MonsterMin of 5 is one too many, and the message names that 4.
  const std::vector<Case> cases = {
      {"min above max", [&] { Edit("Level", 3, [](Json& r) { r["MonsterMin"] = 5; }); },
       "Level row 3: MonsterMin: must be within 0..MonsterMax (4)"},
      {"bonus monster in a wave", [&] { Edit("Level", 2, [](Json& r) { r["Monster"].push_back(101); }); },
       "Level row 2: Monster: 101 is a bonus monster; it belongs in Flower or Bead"},
      {"three road signs", [&] { Edit("Level", 1, [](Json& r) { r["RoadSign"] = {21, 22, 21}; }); },
       "Level row 1: RoadSign: holds 21, 22, 21; there are two spots"},
      {"gap in the levels", [&] { Remove("Level", 5); }, "Level row 5: ID: levels run from 1 to 10; this one is missing"},
      {"no stones", [&] { Edit("Level", 4, [](Json& r) { r["Stone"] = Json::array(); }); },
       "Level row 4: Stone: a wave draws one stone from this list; it is empty"},
      {"flowers promised, none listed", [&] { Edit("Level", 6, [](Json& r) { r["Flower"] = Json::array(); }); },
       "Level row 6: Flower: is empty while FlowerPro is above 0"},
      {"unknown level monster", [&] { Edit("Level", 7, [](Json& r) { r["Monster"].push_back(4242); }); },
       "Level row 7: Monster: no monster 4242"},
      {"misspelt field", [&] { Edit("Level", 1, [](Json& r) { r["Monsters"] = r["Monster"]; }); },
       "Level row 1: Monsters: no such field in the record"},
      {"zero duration", [&] { EditParam("Equip", 18, [](Json& p) { p["DelayTime"] = 0; }); },
       "Equip row 18 SmallPistol: Param: DelayTime of EquipSmallPistol must be above 0, got 0"},
      {"misspelt parameter", [&] { EditParam("Equip", 1, [](Json& p) { p["Combos"] = p["Combo"]; p.erase("Combo"); }); },
       "Equip row 1 BaseballBat: Param: EquipBaseballBat has no parameter Combos"},
      {"missing parameter", [&] { EditParam("Bead", 3, [](Json& p) { p.erase("Time"); }); },
       "Bead row 3 WeaponSpeedUp: Param: Time of Bead3WPSpeedUp is missing (it would read as 0)"},
      {"parameter of the wrong kind", [&] { EditParam("SkillParam", 1303, [](Json& p) { p["BulletAngle"] = 15; }); },
       "SkillParam row 1303: Param: BulletAngle of MonsterSkill1303 must be a non-empty list of numbers, got 15"},
      {"follow range reversed", [&] { EditParam("SkillParam", 1204, [](Json& p) { p["FollowMin"] = 9; }); },
       "SkillParam row 1204: Param: FollowMin of MonsterSkill1204 is above FollowMax"},
      {"bead weapon that does not exist", [&] { EditParam("Bead", 5, [](Json& p) { p["WeaponID"] = 42; }); },
       "Bead row 5 Weapon1: Param: WeaponID of Bead5Weapon1: no role weapon 42"},
      {"skill icon that does not exist", [&] { EditParam("SkillParam", 2, [](Json& p) { p["Icon"] = "nope_icon"; }); },
       "SkillParam row 2: Param Icon: no sprite \"nope_icon\""},
      {"a language without its text", [&] { Edit("Language", "equip_3_name", [](Json& r) { r["Korean"] = ""; }); },
       "Equip row 3 BoomGourd: Name: the language key \"equip_3_name\" has no Korean text"},
      {"a translation that lost its placeholder", [&] { Edit("Language", "combo_tip", [](Json& r) { r["German"] = "Combo!"; }); },
       "Language row combo_tip: German: placeholders none differ from the English {0}"},
      {"a stray brace", [&] { Edit("Language", "box_combo", [](Json& r) { r["French"] = "Combo {0}}"; }); },
       "Language row box_combo: French: a stray brace"},
      {"a code key removed", [&] { Remove("Language", "enter"); }, "Language row enter: Key: the language key \"enter\" has no"},
      {"a label's key removed", [&] { Remove("Language", "widget_button"); },
       "templates/Gallery/WidgetZKButton.json: /root/children/0/components/2/_languageKey: the language key "
       "\"widget_button\" has no English text"},
      {"no skill parameter row", [&] { Edit("Monster", 1204, [](Json& r) { r["SkillParam"] = 4321; }); },
       "Monster row 1204: SkillParam: no skill parameter row 4321"},
      {"a family without parameters", [&] { Edit("Monster", 1101, [](Json& r) { r["SkillParam"] = 0; }); },
       "Monster row 1101: SkillParam: MonsterSkill1101 reads parameters; name a row"},
      {"unlock without a row", [&] { Remove("Unlock", 101); }, "Role row 2: UnlockID: no unlock 101 Role2"},
      {"unlock value the game lacks", [&] { Edit("Role", 2, [](Json& r) { r["UnlockID"] = 999; }); },
       "Role: the game cannot read it: Table/Role: /Items/1/UnlockID: expected one of None, Role2, Role3, Role4, "
       "Weapon2, Weapon3, Weapon4, Weapon5, Weapon6 (or its number), got 999"},
      {"unlock named by a name the game lacks", [&] { Edit("Role", 3, [](Json& r) { r["UnlockID"] = "Role9"; }); },
       "Table/Role: /Items/2/UnlockID: expected one of None, Role2"},
      {"goal text without progress", [&] { Edit("Unlock", 101, [](Json& r) { r["Describe"] = "unlock_201_desc"; }); },
       "Unlock row 101 Role2: Describe: its text takes the progress as {0}"},
      {"audio value without a row", [&] { Remove("Audio", 110); },
       "Audio row 110 Hit1: ID: the game looks this value up; the table has no row"},
      {"clip that does not exist", [&] { Edit("Audio", 110, [](Json& r) { r["Key"] = "NoSuchClip"; }); },
       "Audio row 110 Hit1: Key: no audio \"NoSuchClip\""},
      {"template outside the expected list", [&] { Edit("Monster", 1101, [](Json& r) { r["Prefab"] = "Stray/Thing"; }); },
       "Monster row 1101: Prefab: no template \"Stray/Thing\""},
      {"attribute that breaks its formula", [&] { Edit("Attribute", 2, [](Json& r) { r["Overlay"] = 1; }); },
       "Attribute row 2 ComboTimeSlow: Overlay: must be Mul with Default 1"},
      {"no box row", [&] { Remove("Obstacle", 100); }, "Obstacle row 100: ID: the game looks this row up"},
      {"a row the game cannot read", [&] { Edit("Monster", 1102, [](Json& r) { r["HP"] = "4"; }); },
       "Monster: the game cannot read it: Table/Monster: /Items/5/HP: expected an integer"},
      {"a scene that does not build",
       [&] {
         // Replaces the whole scene with valid JSON whose one component has an unknown type, so
         // the fault lies in building the scene and not in reading the file.
         std::ofstream(dir_ / "scenes/MainScene.json")
             << R"({"version": 1, "objects": [{"name": "Hub", "components": [{"type": "NoSuchPart"}]}]})";
       },
       "scene MainScene: Scenes/MainScene.json: /objects/0/components/0"},
      {"no actor layers",
       [&] {
         // The temporary stream is closed at the end of this statement, before the same file is
         // opened for writing. The template cases below rely on this too.
         Json config = Json::parse(std::ifstream(dir_ / "assets/ConfigAsset/GGameConfig.json"));
         config["ActorLayer"] = Json::array();
         std::ofstream(dir_ / "assets/ConfigAsset/GGameConfig.json") << config.dump();
       },
       "assets/ConfigAsset/GGameConfig.json: ActorLayer: is empty"},
      {"a drop template under another kind",
       [&] {
         Json t = Json::parse(std::ifstream(dir_ / "templates/Prefab/Drop/DropHeart.json"));
         // The Drop table lists this template under Heart, so the template and the table now
         // disagree, and the message has to name both sides.
         t["root"]["components"][0]["DropID"] = "StarFragment";
         std::ofstream(dir_ / "templates/Prefab/Drop/DropHeart.json") << t.dump();
       },
       "templates/Prefab/Drop/DropHeart.json: /root/components/0/DropID: says \"StarFragment\" but the Drop "
       "table lists it under row 1003 Heart"},
      {"a bullet template under another id",
       [&] {
         Json t = Json::parse(std::ifstream(dir_ / "templates/Prefab/Bullet/Bullet1001.json"));
         // The file keeps its name and its place in the Bullet table, row 1001; the id inside it
         // is all that changes.
         t["root"]["components"][0]["BulletID"] = 1006;
         std::ofstream(dir_ / "templates/Prefab/Bullet/Bullet1001.json") << t.dump();
       },
       "templates/Prefab/Bullet/Bullet1001.json: /root/components/0/BulletID: says 1006 but the Bullet table "
       "lists it under row 1001 Monster1101"},
      {"a bullet template that sets no id",
       [&] {
         Json t = Json::parse(std::ifstream(dir_ / "templates/Prefab/Bullet/Bullet1001.json"));
         // Erasing the field differs from setting a wrong id: there is no value to point at, so
         // the expected message names the component list instead of /BulletID.
         t["root"]["components"][0].erase("BulletID");
         std::ofstream(dir_ / "templates/Prefab/Bullet/Bullet1001.json") << t.dump();
       },
       "templates/Prefab/Bullet/Bullet1001.json: /root/components: no component on the root sets BulletID (the "
       "Bullet table lists it under row 1001 Monster1101)"},
      {"a landed bullet's template removed",
       [&] { fs::remove(dir_ / "templates/Prefab/Bullet/Bullet1002.json"); },
       "Bullet row 1002 Hua103: Prefab: no template \"Prefab/Bullet/Bullet1002\""},
      {"a piece's template removed", [&] { fs::remove(dir_ / "templates/Prefab/Equip/EquipStarBurst.json"); },
       "Equip row 19 StarBurst: Prefab: no template \"Prefab/Equip/EquipStarBurst\""},
      {"expected-missing entry gone stale",
       [&] {
         // Works the other way round from the cases above: it adds what was missing. The entry
         // covers all names that start with icon_attr_, so it goes stale when the last of them
         // exists, and one icon would not be enough.
         fs::create_directories(dir_ / "sprites/icon");
         for (int i = 1; i <= 6; ++i) {
           std::ofstream(dir_ / ("sprites/icon/icon_attr_" + std::to_string(i) + ".svg"))
               << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\"><rect width=\"8\" height=\"8\"/></svg>";
         }
       },
       "expected-missing: sprite icon_attr_: nothing under it is missing any more; remove the entry"},
  };
  Fresh();
  CheckRun clean = Check(dir_);
  // The untouched copy has to pass first. Otherwise an exit code of 1 below could come from the
  // copying and say nothing about the damage.
  ASSERT_EQ(clean.exitCode, 0) << clean.output;
  for (const Case& c : cases) {
    // Starts again from clean content, so faults do not pile up and a message cannot come from an
    // earlier case.
    Fresh();
    c.damage();
    CheckRun run = Check(dir_);
    EXPECT_EQ(run.exitCode, 1) << c.label;
    // Looks for a piece of the output, because one fault may bring further messages with it.
    EXPECT_NE(run.output.find(c.expected), std::string::npos) << c.label << ":\n" << run.output;
  }
}

// A bullet or a piece may be excused only by its own name: a whole-folder excuse does not cover
// it, and a named one that lands must leave the list.
TEST_F(ContentCopy, MissingBulletsAndPiecesAreExcusedOnlyByName) {
  Json excuses = Json::parse(std::ifstream(ShippedExcuses()));
  // Adds the entry to a copy of the shipped list, so the calls do not build on one another and the
  // gaps already excused stay excused.
  auto withEntry = [&](const Json& entry) {
    Json doc = excuses;
    doc["entries"].push_back(entry);
    fs::path file = folder_.Write("excuses.json", doc.dump());
    return Check(dir_, file);
  };
  // The inner braces make names a list with one entry. The folder entry below has the same prefix
  // and no names, which is the one difference under test.
  const Json byName = {{"kind", "template"}, {"prefix", "Prefab/Equip/"}, {"names", {"EquipBrick"}}, {"until", "later"}};
  const Json byFolder = {{"kind", "template"}, {"prefix", "Prefab/Equip/"}, {"until", "later"}};
  Fresh();
  // The template is still in the copy at this point, so an excuse for it is out of date and must
  // fail the run.
  CheckRun stale = withEntry(byName);
  EXPECT_EQ(stale.exitCode, 1);
  EXPECT_NE(stale.output.find("template Prefab/Equip/EquipBrick: it is no longer missing; remove it from the list"),
            std::string::npos)
      << stale.output;

  // From here on the piece really is missing. The same named entry that failed above must now
  // pass, so this has to stay between the two runs.
  fs::remove(dir_ / "templates/Prefab/Equip/EquipBrick.json");
  CheckRun named = withEntry(byName);
  EXPECT_EQ(named.exitCode, 0) << named.output;
  // The folder prefix matches the missing template, yet the run must fail with the usual message
  // for a missing one.
  CheckRun folder = withEntry(byFolder);
  EXPECT_EQ(folder.exitCode, 1);
  EXPECT_NE(folder.output.find("Equip row 21 Brick: Prefab: no template \"Prefab/Equip/EquipBrick\""), std::string::npos)
      << folder.output;
}

}  // namespace
