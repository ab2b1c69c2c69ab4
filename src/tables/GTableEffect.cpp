/*
 * Pairs the fields of an Effect with their column names for the visitor.
 */
#include "tables/GTableEffect.h"

namespace GTable {

void Effect::Visit(GTableFieldVisitor& v) {
  v.Field("ID", ID);
  v.Field("Prefab", Prefab);
}

}  // namespace GTable
