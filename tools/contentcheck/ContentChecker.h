#pragma once
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "ParamSchemas.h"
#include "tables/GTableAttribute.h"
#include "tables/GTableAudio.h"
#include "tables/GTableBead.h"
#include "tables/GTableBullet.h"
#include "tables/GTableDrop.h"
#include "tables/GTableEffect.h"
#include "tables/GTableEquip.h"
#include "tables/GTableLanguage.h"
#include "tables/GTableLevel.h"
#include "tables/GTableMonster.h"
#include "tables/GTableObstacle.h"
#include "tables/GTablePet.h"
#include "tables/GTableRole.h"
#include "tables/GTableRoleWeapon.h"
#include "tables/GTableSkillParam.h"
#include "tables/GTableUnlock.h"

namespace sw {
class Engine;
}

namespace contentcheck {

struct Problem {
  std::string table;
  std::string row;  // the row's identifier; empty for the table as a whole
  std::string field;
  std::string message;
  std::string Text() const;
};

// Content that later work builds: references to it are reported, not failed, while an entry
// covers them. An entry that covers nothing any more is a problem, so the list stays short.
struct ExpectedMissing {
  std::string kind;    // "template", "sprite" or "audio"
  std::string prefix;  // names starting with this
  std::string until;   // what builds them
  // When given, only prefix + each of these is excused (and each must still be missing).
  std::vector<std::string> names;
  std::vector<std::string> covered;  // filled by the check
};

// Reads the table sources of a content folder with the game's own table classes and proves that
// every reference resolves and every row is usable.
class ContentChecker {
 public:
  explicit ContentChecker(std::filesystem::path contentDir);

  // Throws std::runtime_error naming the file when it is malformed.
  void LoadExpectedMissing(const std::filesystem::path& file);
  void Run();

  const std::vector<Problem>& Problems() const { return problems_; }
  const std::vector<ExpectedMissing>& Expected() const { return expected_; }
  std::string Report() const;

  void Fail(const std::string& table, const std::string& row, const std::string& field, const std::string& message);

 private:
  struct Place {
    std::string table, row, field;
  };
  bool LoadTable(GTable::GTableBase& table, const std::vector<std::string>& fieldNames);
  void CollectContent();

  void NeedTemplate(const std::string& table, const std::string& row, const std::string& field, const std::string& path);
  // The root of template `path` (when it exists) sets `field` to the row's id, by name or number.
  void NeedTemplateId(const std::string& table, const std::string& row, const std::string& path,
                      const std::string& field, int id, std::string_view name);
  void NeedSprite(const std::string& table, const std::string& row, const std::string& field, const std::string& name);
  void NeedAudio(const std::string& table, const std::string& row, const std::string& field, const std::string& key);
  void NeedText(const std::string& table, const std::string& row, const std::string& field, const std::string& key);
  void CheckParam(const std::string& table, const std::string& row, const std::string& field, const std::string& text,
                  const ParamSchema& schema);

  void CheckLanguage();
  // Language keys that labels of templates and scenes show.
  void CheckContentTexts();
  void CheckEnumerationRows();
  void CheckAttributes();
  void CheckAudio();
  void CheckBeadsAndEquipment();
  void CheckPrefabTables();
  void CheckMonsters();
  void CheckObstacles();
  void CheckRolesAndWeapons();
  void CheckUnlocks();
  void CheckLevels();
  void CheckScenes();
  void CheckGameConfig(sw::Engine& engine);
  void ResolveMissing();

  std::filesystem::path content_;
  std::vector<Problem> problems_;
  std::vector<ExpectedMissing> expected_;
  std::set<std::string> templates_, sprites_, audio_;
  // kind -> name -> the first place that names it
  std::map<std::string, std::map<std::string, Place>> missing_;
  std::set<std::string> loaded_;

  GTable::GTableAttribute attribute_;
  GTable::GTableAudio audioTable_;
  GTable::GTableLanguage language_;
  GTable::GTableRole role_;
  GTable::GTableRoleWeapon roleWeapon_;
  GTable::GTableObstacle obstacle_;
  GTable::GTableMonster monster_;
  GTable::GTableEffect effect_;
  GTable::GTableDrop drop_;
  GTable::GTableSkillParam skillParam_;
  GTable::GTableBullet bullet_;
  GTable::GTableLevel level_;
  GTable::GTableEquip equip_;
  GTable::GTableUnlock unlock_;
  GTable::GTableBead bead_;
  GTable::GTablePet pet_;
};

}  // namespace contentcheck
