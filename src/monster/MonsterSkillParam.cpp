#include "monster/MonsterSkillParam.h"

#include <stdexcept>
#include <string>

#include "monster/MonsterActor.h"
#include "platform/scene/Component.h"
#include "tables/GTableData.h"
#include "tables/GTableMonster.h"

namespace sw {

nlohmann::json MonsterSkillParamRow(const ActorBase* actor) {
  const auto* monster = ComponentCast<MonsterActor>(const_cast<ActorBase*>(actor));
  const GTable::Monster* row = monster ? monster->Row() : nullptr;
  if (!row) throw std::runtime_error("a monster skill runs on an actor that is no built monster");
  const int id = row->SkillParam;
  const std::string& text = GTableData::Instance()->DSkillParam().Param(id);
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) {
    throw std::runtime_error("skill parameter row " + std::to_string(id) + " of monster " + std::to_string(row->ID) +
                             " holds no JSON object");
  }
  return j;
}

namespace {
const nlohmann::json& Key(const nlohmann::json& row, const char* key, int rowId) {
  auto it = row.find(key);
  if (it == row.end() || !it->is_number()) {
    throw std::runtime_error("skill parameter row " + std::to_string(rowId) + ": \"" + key +
                             "\" is missing or no number");
  }
  return *it;
}
}  // namespace

float MonsterSkillParamFloat(const nlohmann::json& row, const char* key, int rowId) {
  return Key(row, key, rowId).get<float>();
}

int MonsterSkillParamInt(const nlohmann::json& row, const char* key, int rowId) {
  const nlohmann::json& v = Key(row, key, rowId);
  if (!v.is_number_integer()) {
    throw std::runtime_error("skill parameter row " + std::to_string(rowId) + ": \"" + key + "\" is no whole number");
  }
  return v.get<int>();
}

}  // namespace sw
