#pragma once
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/Component.h"

namespace sw {

class Routine;

// Sets monsters out in a test scene: once the monster manager and the arena are up, the climb
// stops (wall speed 0, map still) and each listed monster is made as an Enemy at its position.
// Template settings: _testInfos ([{"ID": 1102, "Position": [0, 3]}, ...]).
class MonsterTest : public Component {
 public:
  struct TestInfo {
    int ID = 0;
    Vec3 Position{};
  };
  std::vector<TestInfo> _testInfos;

  bool IsDone() const { return _isDone; }

  static void Reflect(TypeBuilder<MonsterTest>& t);

 protected:
  void OnStart() override;

 private:
  Routine SetOut();
  bool _isDone = false;
};

}  // namespace sw
