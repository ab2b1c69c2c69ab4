#include "hub/BuildManager.h"

#include "platform/core/Reflect.h"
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

void BuildManager::OnStart() { StartRoutine(HubStart()); }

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
