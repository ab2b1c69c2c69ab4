#include "level/LevelOcean.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Reflect.h"

namespace sw {

void LevelOcean::AddMonster() {
  std::vector<int> candidates = _levelInfo.Monster;
  // The cap counts the 1301 still shown from earlier waves.
  int count1301 = CountShown(1301);
  if (count1301 > 1) RemoveCandidate(candidates, 1301);
  DrawMonsters(std::move(candidates), WaveMonsterCount(), [&count1301](int id, MonsterActor&, std::vector<int>& left) {
    if (id == 1301 && ++count1301 > 1) RemoveCandidate(left, 1301);
  });
}

SW_REGISTER_COMPONENT(LevelOcean);

}  // namespace sw
