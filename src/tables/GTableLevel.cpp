/*
 * Pairs the level fields with their column names and works out the highest level number after
 * loading.
 */
#include "tables/GTableLevel.h"

#include <algorithm>

namespace GTable {

void Level::Visit(GTableFieldVisitor& v) {
  v.Field("ID", ID);
  v.Field("LevelNode", LevelNode);
  v.Field("Map", Map);
  v.Field("Wave", Wave);
  v.Field("Monster", Monster);
  v.Field("MonsterMin", MonsterMin);
  v.Field("MonsterMax", MonsterMax);
  v.Field("Grass", Grass);
  v.Field("Stone", Stone);
  v.Field("RoadSign", RoadSign);
  v.Field("Flower", Flower);
  v.Field("FlowerPro", FlowerPro);
  v.Field("Bead", Bead);
  v.Field("BeadPro", BeadPro);
  v.Field("Name", Name);
  v.Field("BGM", BGM);
}

void GTableLevel::OnLoaded(const std::vector<Level>& items) {
  // Reset first so that a reload with fewer levels can lower it. It is a maximum, not a count: IDs
  // 1, 2 and 5 give 5.
  _maxLevel = 0;
  for (const Level& l : items) _maxLevel = std::max(_maxLevel, l.ID);
}

}  // namespace GTable
