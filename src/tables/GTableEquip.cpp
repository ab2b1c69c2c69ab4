/*
 * Pairs the fields of an Equip, display texts and parameter included, with their column names.
 */
#include "tables/GTableEquip.h"

namespace GTable {

void Equip::Visit(GTableFieldVisitor& v) {
  v.Field("ID", ID);
  v.Field("Prefab", Prefab);
  v.Field("Icon", Icon);
  v.Field("Name", Name);
  v.Field("Describe", Describe);
  v.Field("Param", Param);
}

}  // namespace GTable
