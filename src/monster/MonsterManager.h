#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actor/ActorBase.h"
#include "platform/core/ReflectFwd.h"
#include "shell/ZKSingletonInScene.h"

namespace sw {

class MonsterActor;
class Routine;
struct GPrefab;

// Makes the scene's monsters: a copy of the shell template under this node, built as a row of
// the monster table. Start-up waits for the player data; callers wait on IsInit().
// Adds "monsters" to the trace's state line: the live monsters it made (shown and not dead) by
// table id, {"1101": 3, "1204": 1}; an id with none live is left out.
// Template settings: _prefabBase (the shell template).
class MonsterManager : public ZKSingletonInScene<MonsterManager> {
 public:
  bool IsInit() const { return _isInit; }

  // The new monster, initialised, registered and Idle, at the manager's position (callers place
  // it). Null, with an error logged, when the manager is not ready or the shell is broken.
  MonsterActor* CreateMonster(int id, ActorBase::Camp camp);

  // (table id, count) of the live monsters it made, by rising id; `out` is cleared first and
  // keeps its capacity, so a warm list is refilled without allocating.
  void CountLive(std::vector<std::pair<int, int>>& out) const;

  static void Reflect(TypeBuilder<MonsterManager>& t);

  std::string _prefabBase;

 protected:
  void OnStart() override;
  void OnSingletonCreate() override;
  void OnSingletonDestroy() override;

 private:
  Routine StartUp();

  std::shared_ptr<GPrefab> _base;
  bool _isInit = false;
  int _stateWriter = 0;
  mutable std::vector<std::pair<int, int>> _liveCounts;
};

}  // namespace sw
