/*
 * Pairs the fields of a Drop with their column names for the visitor.
 */
#include "tables/GTableDrop.h"

namespace GTable {

void Drop::Visit(GTableFieldVisitor& v) {
  v.Field("ID", ID);
  v.Field("Prefab", Prefab);
}

}  // namespace GTable
