#pragma once
#include <memory>
#include <string>

#include "actor/ActorBase.h"
#include "platform/core/ReflectFwd.h"
#include "shell/ZKSingletonInScene.h"

namespace sw {

class MonsterActor;
class Routine;
struct GPrefab;

// Makes the scene's monsters: a copy of the shell template under this node, built as a row of
// the monster table. Start-up waits for the player data; callers wait on IsInit().
// Template settings: _prefabBase (the shell template).
class MonsterManager : public ZKSingletonInScene<MonsterManager> {
 public:
  bool IsInit() const { return _isInit; }

  // The new monster, initialised, registered and Idle, at the manager's position (callers place
  // it). Null, with an error logged, when the manager is not ready or the shell is broken.
  MonsterActor* CreateMonster(int id, ActorBase::Camp camp);

  static void Reflect(TypeBuilder<MonsterManager>& t);

  std::string _prefabBase;

 protected:
  void OnStart() override;

 private:
  Routine StartUp();

  std::shared_ptr<GPrefab> _base;
  bool _isInit = false;
};

}  // namespace sw
