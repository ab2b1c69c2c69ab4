#include "monster/MonsterSkill102.h"

#include "monster/MonsterActor.h"
#include "pickup/DropManager.h"
#include "platform/core/Reflect.h"
#include "tables/GTableBase.h"
#include "tables/GTableData.h"
#include "tables/GTableMonster.h"

namespace sw {

void MonsterSkill102::TableData::Visit(GTable::GTableFieldVisitor& v) { v.Field("Heart", Heart); }

void MonsterSkill102::Reflect(TypeBuilder<MonsterSkill102>&) {}

void MonsterSkill102::Init() {
  const auto* monster = ComponentCast<MonsterActor>(Actor);
  const GTable::Monster* row = monster ? monster->Row() : nullptr;
  if (!row) return;
  const std::string where = "Table/SkillParam/" + std::to_string(row->SkillParam) + "/Param";
  _tData = GTable::ParseParam<TableData>(GTableData::Instance()->DSkillParam().Param(row->SkillParam), where);
}

void MonsterSkill102::DoState() {
  if (!Actor || Actor->ActorState != ActorBase::State::Die || _tData.Heart <= 0) return;
  if (DropManager* drops = DropManager::Instance()) {
    drops->AddDrop(GTable::DropID::Heart, _tData.Heart, Actor->GetPosition());
  }
}

SW_REGISTER_COMPONENT(MonsterSkill102);

}  // namespace sw
