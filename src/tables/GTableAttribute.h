#pragma once
#include <string>
#include <vector>

#include "tables/GTableBase.h"

namespace GTable {

// A tunable attribute that equipment and beads change during a run.
struct Attribute {
  AttributeID ID = AttributeID::None;
  AttributeOverlay Overlay = AttributeOverlay::None;  // how a contribution combines with the current value
  float Default = 0;                                  // the value when nothing has changed it
  std::string Name;                                   // language key
  std::string Icon;                                   // sprite name
  void Visit(GTableFieldVisitor& v);
};

struct TableAttribute {
  std::vector<Attribute> Items;
};

class GTableAttribute : public GTableRows<Attribute, AttributeID> {
 public:
  std::string TableKey() const override { return "Attribute"; }
};

}  // namespace GTable
