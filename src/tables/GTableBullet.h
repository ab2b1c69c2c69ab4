/*
 * Maps bullet identifiers to the resource paths of their templates. Loading, lookup and the check
 * for missing rows all come from GTableRows.
 */
#pragma once
#include <string>
#include <vector>

#include "tables/GTableBase.h"

namespace GTable {

struct Bullet {
  BulletID ID = BulletID::None;
  std::string Prefab;  // resource path of the bullet template
  void Visit(GTableFieldVisitor& v);
};

struct TableBullet {
  std::vector<Bullet> Items;
};

class GTableBullet : public GTableRows<Bullet, BulletID> {
 public:
  std::string TableKey() const override { return "Bullet"; }
};

}  // namespace GTable
