/*
 * Fills a test scene from a template list. The field reader turns each JSON entry into a TestInfo,
 * OnStart launches SetOut, and that routine waits frame by frame for both managers before touching
 * the arena.
 */
#include "monster/MonsterTest.h"

#include "level/EnvManager.h"
#include "monster/MonsterActor.h"
#include "monster/MonsterFieldReaders.h"
#include "monster/MonsterManager.h"
#include "platform/scene/Routine.h"
#include "userdata/GUserData.h"

namespace sw {

// Stands ahead of Reflect because a specialisation must be declared before the first use that
// would instantiate the template.
template <>
struct FieldReader<MonsterTest::TestInfo> {
  static void Read(const Json& v, MonsterTest::TestInfo& out, const FieldContext& ctx) {
    if (!v.is_object() || !v.contains("ID") || !v["ID"].is_number_integer()) {
      ctx.Expected("an entry {\"ID\": monster id, \"Position\": [x, y]}", v);
    }
    out.ID = v["ID"].get<int>();
    // Position is optional; without it the entry keeps the zero vector.
    if (v.contains("Position")) FieldReader<Vec3>::Read(v["Position"], out.Position, ctx);
  }
};

void MonsterTest::Reflect(TypeBuilder<MonsterTest>& t) { t.Field("_testInfos", &MonsterTest::_testInfos); }

void MonsterTest::OnStart() { StartRoutine(SetOut()); }

Routine MonsterTest::SetOut() {
  while (!MonsterManager::Instance() || !MonsterManager::Instance()->IsInit()) co_await NextFrame{};
  while (!EnvManager::Instance() || !EnvManager::Instance()->IsInit()) co_await NextFrame{};
  if (GUserData* data = GUserData::Running()) data->DBattle().WallMoveSpeed = 0;
  EnvManager::Instance()->SetMapMove(false);
  for (const TestInfo& info : _testInfos) {
    // An id that yields no monster is skipped and the rest of the list goes on, so IsDone means
    // the list was worked through, not that each monster exists.
    if (MonsterActor* monster = MonsterManager::Instance()->CreateMonster(info.ID, ActorBase::Camp::Enemy)) {
      monster->SetPosition(info.Position);
    }
  }
  _isDone = true;
}

SW_REGISTER_COMPONENT(MonsterTest);

}  // namespace sw
