#pragma once
#include <string>
#include <vector>

namespace contentcheck {

// What a parameter field must hold, beyond its kind.
enum class Rule {
  Any,
  Positive,     // durations, speeds, counts, radii, damage: > 0
  Probability,  // 0..1
  Sprite,       // a sprite name of the atlas
  WeaponRow,    // a row of the role weapon table
  MonsterRow,   // a row of the monster table
};

enum class Kind { Int, Float, String, FloatList };

struct ParamField {
  const char* name;
  Kind kind;
  Rule rule;
};

// The record a reading class parses its parameter text into: field names are the JSON keys.
struct ParamSchema {
  std::string reader;  // the reading class, for messages
  std::vector<ParamField> fields;
  // Pairs (smaller, larger) that must be ordered: FollowMin below FollowMax.
  std::vector<std::pair<const char*, const char*>> ordered;
};

// Null when no class reads parameters of that row.
const ParamSchema* EquipSchema(int equipId);
const ParamSchema* BeadSchema(int beadId);
// Role n carries the skill RoleSkill<n>.
const ParamSchema* RoleSkillSchema(int roleId);
// Monster families are named by their table identifier; families without parameters have an
// empty schema. Null for an identifier no family serves.
const ParamSchema* MonsterSkillSchema(int monsterId);

}  // namespace contentcheck
