/*
 * Pairs the fields of a Pet with their column names.
 */
#include "tables/GTablePet.h"

namespace GTable {

void Pet::Visit(GTableFieldVisitor& v) {
  v.Field("ID", ID);
  v.Field("Prefab", Prefab);
  v.Field("Name", Name);
  v.Field("Describe", Describe);
}

}  // namespace GTable
