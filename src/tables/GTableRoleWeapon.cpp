/*
 * Pairs the weapon fields with their column names and collects the selectable weapons after
 * loading.
 */
#include "tables/GTableRoleWeapon.h"

namespace GTable {

void RoleWeapon::Visit(GTableFieldVisitor& v) {
  v.Field("ID", ID);
  v.Field("IsNormal", IsNormal);
  v.Field("UnlockID", UnlockID);
  v.Field("ATK", ATK);
  v.Field("Speed", Speed);
  v.Field("SpeedUp", SpeedUp);
  v.Field("UpTime", UpTime);
  v.Field("Prefab", Prefab);
  v.Field("Icon", Icon);
  v.Field("Name", Name);
  v.Field("Describe", Describe);
}

void GTableRoleWeapon::OnLoaded(const std::vector<RoleWeapon>& items) {
  _normalWeapons.clear();
  for (size_t i = 0; i < items.size(); ++i) {
    // A repeated ID is listed at most once and its last row decides, even if an earlier one was
    // normal.
    if (items[i].IsNormal && IsLastOf(items, i)) _normalWeapons.push_back(items[i].ID);
  }
}

}  // namespace GTable
