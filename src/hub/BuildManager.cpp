/*
 * Tracks which buildings the role stands in and sets the hub up for the current level. Buildings
 * call RoleIn and RoleOut as the role comes and goes; RoleBuilding picks the current one from that
 * list, and the state writer publishes its name. Independently, OnStart launches a routine that
 * waits for the player data, switches the level-gated nodes and reports the unlock progress.
 */
#include "hub/BuildManager.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "hub/BuildingBase.h"
#include "platform/core/Reflect.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "tables/GTableEnums.h"
#include "userdata/GUserData.h"

SW_REGISTER_COMPONENT(BuildManager);

namespace {
void SetActive(const std::vector<sw::ObjectRef>& nodes, bool active) {
  for (const sw::ObjectRef& ref : nodes) {
    if (sw::SceneObject* node = ref.Get()) node->SetActive(active);
  }
}
}  // namespace

void BuildManager::Reflect(sw::TypeBuilder<BuildManager>& t) {
  t.Field("_nodeShowInLevel1", &BuildManager::_nodeShowInLevel1)
      .Field("_nodeHideInLevel1", &BuildManager::_nodeHideInLevel1)
      .Field("_nodeHideInLevel9", &BuildManager::_nodeHideInLevel9);
}

void BuildManager::OnSingletonCreate() {
  _roleIn.reserve(4);
  _stateWriter = GetEngine().AddStateWriter([this](nlohmann::json& fields) {
    const BuildingBase* building = RoleBuilding();
    fields["building"] = building ? nlohmann::json(building->Object().Name()) : nlohmann::json(nullptr);
  });
}

void BuildManager::OnSingletonDestroy() {
  GetEngine().RemoveStateWriter(_stateWriter);
  _stateWriter = 0;
}

void BuildManager::OnStart() { StartRoutine(HubStart()); }

void BuildManager::RoleIn(BuildingBase* building) {
  // Removing the building first keeps it in the list at most once and moves a repeated entry to
  // the end, where it counts as the latest.
  RoleOut(building);
  _roleIn.emplace_back(building);
}

void BuildManager::RoleOut(BuildingBase* building) {
  // Refs whose building no longer exists are swept out in the same pass.
  std::erase_if(_roleIn, [building](const sw::Ref<BuildingBase>& ref) { return !ref || ref.Get() == building; });
}

BuildingBase* BuildManager::RoleBuilding() const {
  // Walks from newest to oldest: after entering A and then B the answer is B, and A again once B
  // is left.
  for (auto it = _roleIn.rbegin(); it != _roleIn.rend(); ++it) {
    if (BuildingBase* building = it->Get()) return building;
  }
  return nullptr;
}

sw::Routine BuildManager::HubStart() {
  co_await sw::WaitUntil{[] {
    GUserData* data = GUserData::Running();
    return data && data->IsInit();
  }};
  GUserData* data = GUserData::Running();
  if (!data) co_return;
  const int level = data->DBattle().Level();
  ApplyLevel(level);
  if (level > 1) data->DUnlock().DoFactor(GTable::UnlockFactor::CompleteLevel, level - 1);
  _isStarted = true;
}

void BuildManager::ApplyLevel(int level) {
  SetActive(_nodeShowInLevel1, level == 1);
  SetActive(_nodeHideInLevel1, level != 1);
  SetActive(_nodeHideInLevel9, level < 9);
}
