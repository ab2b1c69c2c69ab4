/*
 * Fills a desert wave, with a callback on the draws that takes capped ids out of the candidates
 * still left.
 */
#include "level/LevelDesert.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Reflect.h"

namespace sw {

void LevelDesert::AddMonster() {
  int count1204 = 0;
  DrawMonsters(_levelInfo.Monster, WaveMonsterCount(), [&count1204](int id, MonsterActor&, std::vector<int>& candidates) {
    if (id == 1203) RemoveCandidate(candidates, 1203);
    // The second 1204 brings the count to 2 and ends its draws.
    if (id == 1204 && ++count1204 > 1) RemoveCandidate(candidates, 1204);
  });
}

SW_REGISTER_COMPONENT(LevelDesert);

}  // namespace sw
