/*
 * Pairs the fields of a Role with their column names for the visitor.
 */
#include "tables/GTableRole.h"

namespace GTable {

void Role::Visit(GTableFieldVisitor& v) {
  v.Field("ID", ID);
  // Here UnlockID is the member, which hides the enumeration of the same name.
  v.Field("UnlockID", UnlockID);
  v.Field("HP", HP);
  v.Field("ATK", ATK);
  v.Field("Speed", Speed);
  v.Field("RetreatSpeed", RetreatSpeed);
  v.Field("RetreatTime", RetreatTime);
  v.Field("HitGurdTime", HitGurdTime);
  v.Field("Prefab", Prefab);
  v.Field("Icon", Icon);
  v.Field("Name", Name);
  v.Field("Describe", Describe);
  v.Field("SkillParam", SkillParam);
}

}  // namespace GTable
