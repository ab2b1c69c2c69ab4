/*
 * Ties the JSON members of a bullet record to its fields.
 */
#include "tables/GTableBullet.h"

namespace GTable {

void Bullet::Visit(GTableFieldVisitor& v) {
  v.Field("ID", ID);
  v.Field("Prefab", Prefab);
}

}  // namespace GTable
