/*
 * Pairs the fields of a Monster, from its fighting values to its model path, with their column
 * names.
 */
#include "tables/GTableMonster.h"

namespace GTable {

void Monster::Visit(GTableFieldVisitor& v) {
  v.Field("ID", ID);
  v.Field("HP", HP);
  v.Field("ATK", ATK);
  v.Field("SkillParam", SkillParam);
  v.Field("Star", Star);
  v.Field("StarMax", StarMax);
  v.Field("IsStarAutoGet", IsStarAutoGet);
  v.Field("Combo", Combo);
  v.Field("Speed", Speed);
  v.Field("Prefab", Prefab);
}

}  // namespace GTable
