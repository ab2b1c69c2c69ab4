/*
 * Pairs a skill's ID and parameter text with their column names.
 */
#include "tables/GTableSkillParam.h"

namespace GTable {

void SkillParam::Visit(GTableFieldVisitor& v) {
  v.Field("ID", ID);
  v.Field("Param", Param);
}

}  // namespace GTable
