/*
 * Fills the abyss's waves by narrowing a copy of the level's monster list before and during the
 * draw, so the level's own list stays whole.
 */
#include "level/LevelAbyss.h"

#include "monster/MonsterActor.h"
#include "monster/MonsterMove1402.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Reflect.h"

namespace sw {

void LevelAbyss::AddMonster() {
  // Every other wave is a breather: props, flowers and beads only.
  if (_currentWave % 2 == 1) return;
  std::vector<int> candidates = _levelInfo.Monster;
  // Starts from those already shown: with one present, the first 1403 drawn makes two and removes
  // the id.
  int count1403 = CountShown(1403);
  if (count1403 > 1) RemoveCandidate(candidates, 1403);
  DrawMonsters(std::move(candidates), WaveMonsterCount(), [&count1403](int id, MonsterActor& monster, std::vector<int>& left) {
    if (id == 1403 && ++count1403 > 1) RemoveCandidate(left, 1403);
    if (id == 1402) {
      RemoveCandidate(left, 1402);
      if (auto* move = ComponentCast<MonsterMove1402>(monster.ActorMove)) move->InitPosition();
    }
  });
}

SW_REGISTER_COMPONENT(LevelAbyss);

}  // namespace sw
