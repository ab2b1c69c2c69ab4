/*
 * Reads three optional blade settings, passes them to the weapon node and connects its strikes to
 * the skill. Init does all the wiring and keeps the node pointer, which DoState uses when the
 * monster dies. An absent key counts as 0, unlike in MonsterSkillParam, but a key that is present
 * with another kind of value throws.
 */
#include "monster/MonsterSkillPlain.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "monster/MonsterActor.h"
#include "monster/MonsterWeaponNode.h"
#include "platform/core/Reflect.h"
#include "platform/scene/SceneObject.h"
#include "tables/GTableData.h"
#include "tables/GTableMonster.h"

namespace sw {

namespace {
// The row number serves only the error message. A row of {"WpSpeed": 90} gives 90 for that key and
// 0 for the other two.
float ReadKey(const nlohmann::json& j, const char* key, int row) {
  auto it = j.find(key);
  if (it == j.end()) return 0;
  if (!it->is_number()) {
    throw std::runtime_error("skill parameter row " + std::to_string(row) + ": \"" + key + "\" is no number");
  }
  return it->get<float>();
}
}  // namespace

void MonsterSkillPlain::Reflect(TypeBuilder<MonsterSkillPlain>&) {}

void MonsterSkillPlain::Init() {
  // Cleared first, so a repeated Init for a monster with no skill row does not keep earlier
  // values.
  _param = {};
  const auto* monster = ComponentCast<MonsterActor>(Actor);
  const GTable::Monster* row = monster ? monster->Row() : nullptr;
  // A SkillParam of 0 means no row to read; the node below is still wired, with zeros.
  if (row && row->SkillParam != 0) {
    const std::string& text = GTableData::Instance()->DSkillParam().Param(row->SkillParam);
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) {
      throw std::runtime_error("skill parameter row " + std::to_string(row->SkillParam) + " holds no JSON object");
    }
    _param.WpSpeed = ReadKey(j, "WpSpeed", row->SkillParam);
    _param.WpSpeedUp = ReadKey(j, "WpSpeedUp", row->SkillParam);
    _param.WpSpeedUpTime = ReadKey(j, "WpSpeedUpTime", row->SkillParam);
  }
  _node = Actor ? Actor->Object().GetComponentInChildren<MonsterWeaponNode>() : nullptr;
  if (!_node) return;
  _node->InitData(Actor->ActorCamp, _param.WpSpeed, _param.WpSpeedUp, _param.WpSpeedUpTime);
  // The callback holds this component's pointer, so it is valid only while the component lives.
  _node->ActionAttack = [this](int target, Vec3 hit) { DoWeaponAttack(target, hit); };
}

void MonsterSkillPlain::DoState() {
  if (_node && Actor && Actor->ActorState == ActorBase::State::Die) _node->SetWeaponShow(false);
}

SW_REGISTER_COMPONENT(MonsterSkillPlain);

}  // namespace sw
