/*
 * Ties the JSON members of a bead record to its fields; Param stays unparsed text.
 */
#include "tables/GTableBead.h"

namespace GTable {

void Bead::Visit(GTableFieldVisitor& v) {
  v.Field("ID", ID);
  v.Field("IsUse", IsUse);
  v.Field("Prefab", Prefab);
  v.Field("Icon", Icon);
  v.Field("Name", Name);
  v.Field("Describe", Describe);
  v.Field("Param", Param);
}

}  // namespace GTable
