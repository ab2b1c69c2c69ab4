/*
 * Makes monsters from one shell template and counts the living for the engine's state output.
 * StartUp loads the template, then waits for the user data before setting _isInit; CreateMonster
 * itself needs only the template. New shells become children of this object, which is where
 * CountLive finds them.
 */
#include "monster/MonsterManager.h"

#include <algorithm>
#include <exception>
#include <nlohmann/json.hpp>

#include "monster/MonsterActor.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Routine.h"
#include "platform/scene/SceneObject.h"
#include "shell/GResource.h"
#include "userdata/GUserData.h"

namespace sw {

void MonsterManager::Reflect(TypeBuilder<MonsterManager>& t) { t.Field("_prefabBase", &MonsterManager::_prefabBase); }

void MonsterManager::OnStart() { StartRoutine(StartUp()); }

Routine MonsterManager::StartUp() {
  _base = GResource::Instance()->Load<GPrefab>(_prefabBase);
  if (!_base) {
    Log::Error("MonsterManager on '" + Object().Name() + "': _prefabBase '" + _prefabBase +
               "' names no template; the scene makes no monsters");
    co_return;
  }
  while (!GUserData::Running() || !GUserData::Running()->IsInit()) co_await NextFrame{};
  // Reached only with the template loaded and the user data ready; a missing template leaves it
  // unset.
  _isInit = true;
}

void MonsterManager::OnSingletonCreate() {
  _liveCounts.reserve(32);
  // The writer captures this and fills the shared _liveCounts, so OnSingletonDestroy has to remove
  // it.
  _stateWriter = GetEngine().AddStateWriter([this](Json& fields) {
    CountLive(_liveCounts);
    Json& monsters = fields["monsters"] = Json::object();
    for (const auto& [id, count] : _liveCounts) monsters[std::to_string(id)] = count;
  });
}

void MonsterManager::OnSingletonDestroy() {
  if (_stateWriter != 0) GetEngine().RemoveStateWriter(_stateWriter);
  _stateWriter = 0;
}

void MonsterManager::CountLive(std::vector<std::pair<int, int>>& out) const {
  out.clear();
  for (const SceneObject* child : Object().Children()) {
    const auto* monster = child->GetComponent<MonsterActor>();
    // Dead bodies stay among the children, so they are skipped here, as are hidden monsters and
    // shells without a row.
    if (!monster || !monster->Row() || monster->ActorState == ActorBase::State::Die || !monster->IsActorShow()) continue;
    const int id = monster->TableID;
    // Keeps the list sorted by id, so one search finds either the entry or the place to insert it:
    // ids 7, 3, 7 end as (3, 1), (7, 2).
    auto at = std::lower_bound(out.begin(), out.end(), id, [](const auto& e, int v) { return e.first < v; });
    if (at != out.end() && at->first == id) {
      ++at->second;
    } else {
      out.insert(at, {id, 1});
    }
  }
}

MonsterActor* MonsterManager::CreateMonster(int id, ActorBase::Camp camp) {
  if (!_base) {
    Log::Error("MonsterManager: monster " + std::to_string(id) + " asked for before start-up");
    return nullptr;
  }
  SceneObject* node = _base->Instantiate(&Object());
  if (!node) return nullptr;
  auto* monster = node->GetComponent<MonsterActor>();
  if (!monster) {
    Log::Error("MonsterManager: the shell template '" + _prefabBase + "' has no MonsterActor on its root");
    GetEngine().Destroy(node);
    return nullptr;
  }
  try {
    monster->InitData(id, camp);
  } catch (const std::exception& e) {
    // The exception stops here, and the state check below cleans up. As InitData sets Idle last,
    // that one check covers both a throw and a missing model.
    Log::Error("MonsterManager: monster " + std::to_string(id) + " cannot be made: " + e.what());
  }
  if (monster->ActorState != ActorBase::State::Idle) {
    monster->Destroy();
    return nullptr;
  }
  return monster;
}

SW_REGISTER_COMPONENT(MonsterManager);

}  // namespace sw
