#pragma once
#include <nlohmann/json.hpp>

namespace sw {

class ActorBase;

// The skill-parameter row of a monster's table row, as a JSON object. A monster without a
// row, a missing row or a row whose text is no object throws, naming the row.
nlohmann::json MonsterSkillParamRow(const ActorBase* actor);
// A key of that row; an absent or non-numeric key throws, naming the row and the key.
float MonsterSkillParamFloat(const nlohmann::json& row, const char* key, int rowId);
int MonsterSkillParamInt(const nlohmann::json& row, const char* key, int rowId);

}  // namespace sw
