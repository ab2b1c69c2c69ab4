/*
 * Pairs the fields of an Obstacle with their column names for the visitor.
 */
#include "tables/GTableObstacle.h"

namespace GTable {

void Obstacle::Visit(GTableFieldVisitor& v) {
  v.Field("ID", ID);
  v.Field("HP", HP);
  v.Field("Star", Star);
  v.Field("StarMax", StarMax);
  v.Field("Prefab", Prefab);
}

}  // namespace GTable
