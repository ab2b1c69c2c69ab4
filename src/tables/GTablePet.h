/*
 * Describes one pet row and the table that holds such rows by a plain integer ID; the row handling
 * is inherited from GTableRows.
 */
#pragma once
#include <string>
#include <vector>

#include "tables/GTableBase.h"

namespace GTable {

struct Pet {
  int ID = 0;
  std::string Prefab;    // resource path
  std::string Name;      // language key
  std::string Describe;  // language key
  void Visit(GTableFieldVisitor& v);
};

struct TablePet {
  std::vector<Pet> Items;
};

class GTablePet : public GTableRows<Pet, int> {
 public:
  std::string TableKey() const override { return "Pet"; }
};

}  // namespace GTable
