#pragma once
#include <vector>

#include "platform/core/ReflectFwd.h"
#include "platform/scene/ObjectRef.h"
#include "platform/scene/Routine.h"
#include "shell/ZKSingletonInScene.h"

class BuildingBase;

// The hub's scene singleton. Once the player data is ready it sets the level-gated decorations
// for the current level L: `_nodeShowInLevel1` are shown exactly at L = 1, `_nodeHideInLevel1`
// exactly at L != 1 and `_nodeHideInLevel9` exactly below L = 9; and from L = 2 on it reports
// the CompleteLevel unlock factor L - 1 (reaching the hub at level L means L - 1 levels won).
// Set once per hub visit. While it lives the state line carries "building", the name of the
// building the role is in (the latest entered when they overlap), or null.
// Template settings: _nodeShowInLevel1, _nodeHideInLevel1, _nodeHideInLevel9.
class BuildManager : public sw::ZKSingletonInScene<BuildManager> {
 public:
  std::vector<sw::ObjectRef> _nodeShowInLevel1;
  std::vector<sw::ObjectRef> _nodeHideInLevel1;
  std::vector<sw::ObjectRef> _nodeHideInLevel9;

  static void Reflect(sw::TypeBuilder<BuildManager>& t);

  // Whether the hub start has run this visit.
  bool IsStarted() const { return _isStarted; }

  // Buildings report the role's comings and goings.
  void RoleIn(BuildingBase* building);
  void RoleOut(BuildingBase* building);
  // The building the role is in (the latest entered), or null.
  BuildingBase* RoleBuilding() const;

 protected:
  void OnSingletonCreate() override;
  void OnSingletonDestroy() override;
  void OnStart() override;

 private:
  sw::Routine HubStart();
  void ApplyLevel(int level);

  bool _isStarted = false;
  std::vector<sw::Ref<BuildingBase>> _roleIn;  // in the order entered
  int _stateWriter = 0;
};
