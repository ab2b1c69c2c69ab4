#pragma once
#include <string>
#include <vector>

#include "tables/GTableBase.h"

namespace GTable {

struct Drop {
  DropID ID = DropID::None;
  std::string Prefab;  // resource path of the pickup template
  void Visit(GTableFieldVisitor& v);
};

struct TableDrop {
  std::vector<Drop> Items;
};

class GTableDrop : public GTableRows<Drop, DropID> {
 public:
  std::string TableKey() const override { return "Drop"; }
};

}  // namespace GTable
