#pragma once
#include <string>
#include <vector>

#include "tables/GTableBase.h"

namespace GTable {

// A timed power-up.
struct Bead {
  BeadID ID = BeadID::None;
  bool IsUse = false;   // only records in use are taken into the table
  std::string Prefab;   // resource path of the bead's behaviour object
  std::string Icon;     // sprite name
  std::string Name;     // language key
  std::string Describe; // language key
  std::string Param;    // parameter text of the bead class
  void Visit(GTableFieldVisitor& v);
};

struct TableBead {
  std::vector<Bead> Items;
};

class GTableBead : public GTableRows<Bead, BeadID> {
 public:
  std::string TableKey() const override { return "Bead"; }
  // A fresh list of the identifiers, in map order.
  std::vector<BeadID> AllBeads() const { return _order; }
  // Beads are switched off by IsUse; the game draws only from those in use, so none is required.
  std::string MissingRows() const override { return {}; }

 protected:
  bool Accept(const Bead& b) const override { return b.IsUse; }
};

}  // namespace GTable
