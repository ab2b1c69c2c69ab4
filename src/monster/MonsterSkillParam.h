#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace sw {

class ActorBase;

// The one reader of a monster's skill-parameter row (its table row's SkillParam). Every family
// reads its keys through it, so a broken row fails the same way wherever it is used: a monster
// without a row, a missing row or a row whose text is no JSON object throws when the reader is
// made; a key that is absent or of the wrong kind throws when it is read. Each message names the
// row, the monster and the key ("skill parameter row 1202 of monster 1202: \"JumpNumber\" is no
// whole number").
class MonsterSkillParam {
 public:
  explicit MonsterSkillParam(const ActorBase* actor);

  float Float(const char* key) const;
  int Int(const char* key) const;
  // A list of numbers; an empty list is a list.
  std::vector<float> Floats(const char* key) const;

  int RowId() const { return _rowId; }

 private:
  const nlohmann::json& Key(const char* key) const;
  [[noreturn]] void Fail(const std::string& what) const;

  nlohmann::json _row;
  int _rowId = 0;
  int _monsterId = 0;
};

}  // namespace sw
