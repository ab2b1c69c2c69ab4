/*
 * Finds a monster's skill-parameter row, parses it once and hands out checked values from the
 * parsed copy. The constructor settles that the row exists and is an object; Float and Int then go
 * through Key, while Floats does its own lookup. A missing or mistyped key ends in a
 * std::runtime_error, not in a default.
 */
#include "monster/MonsterSkillParam.h"

#include <cmath>
#include <stdexcept>

#include "monster/MonsterActor.h"
#include "platform/scene/Component.h"
#include "tables/GTableData.h"
#include "tables/GTableMonster.h"

namespace sw {

MonsterSkillParam::MonsterSkillParam(const ActorBase* actor) {
  const auto* monster = ComponentCast<MonsterActor>(const_cast<ActorBase*>(actor));
  const GTable::Monster* row = monster ? monster->Row() : nullptr;
  // Thrown directly, since Fail names the row and monster ids and these are still 0 here.
  if (!row) throw std::runtime_error("a monster skill runs on an actor that is no built monster");
  _rowId = row->SkillParam;
  _monsterId = row->ID;
  const GTableData* tables = GTableData::Instance();
  if (!tables || !tables->DSkillParam().Contains(_rowId)) Fail("no such row");
  // With exceptions turned off, the parser returns a discarded value for bad syntax; that is no
  // object either, so the next check catches both cases.
  _row = nlohmann::json::parse(tables->DSkillParam().Param(_rowId), nullptr, false);
  if (!_row.is_object()) Fail("holds no JSON object");
}

void MonsterSkillParam::Fail(const std::string& what) const {
  throw std::runtime_error("skill parameter row " + std::to_string(_rowId) + " of monster " +
                           std::to_string(_monsterId) + ": " + what);
}

const nlohmann::json& MonsterSkillParam::Key(const char* key) const {
  auto it = _row.find(key);
  // A number too large for a float is as broken as a word.
  if (it == _row.end() || !it->is_number() || !std::isfinite(it->get<float>())) {
    Fail("\"" + std::string(key) + "\" is missing or no number");
  }
  return *it;
}

float MonsterSkillParam::Float(const char* key) const { return Key(key).get<float>(); }

int MonsterSkillParam::Int(const char* key) const {
  const nlohmann::json& v = Key(key);
  // A whole value written as a fraction is refused too: 3 passes, 3.0 does not.
  if (!v.is_number_integer()) Fail("\"" + std::string(key) + "\" is no whole number");
  return v.get<int>();
}

// Key cannot serve here because it accepts only single numbers. One bad entry fails the whole
// list, so the caller does not get a shortened one.
std::vector<float> MonsterSkillParam::Floats(const char* key) const {
  auto it = _row.find(key);
  if (it == _row.end() || !it->is_array()) Fail("\"" + std::string(key) + "\" is missing or no list");
  std::vector<float> out;
  out.reserve(it->size());
  for (const nlohmann::json& v : *it) {
    if (!v.is_number() || !std::isfinite(v.get<float>())) {
      Fail("\"" + std::string(key) + "\" holds something other than a number");
    }
    out.push_back(v.get<float>());
  }
  return out;
}

}  // namespace sw
