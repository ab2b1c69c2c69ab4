/*
 * Ties the JSON member names of an attribute record to its fields.
 */
#include "tables/GTableAttribute.h"

namespace GTable {

void Attribute::Visit(GTableFieldVisitor& v) {
  v.Field("ID", ID);
  v.Field("Overlay", Overlay);
  v.Field("Default", Default);
  v.Field("Name", Name);
  v.Field("Icon", Icon);
}

}  // namespace GTable
