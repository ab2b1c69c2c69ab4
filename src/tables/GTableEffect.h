/*
 * Describes one effect row and the table that holds such rows by EffectID; the row handling is
 * inherited from GTableRows.
 */
#pragma once
#include <string>
#include <vector>

#include "tables/GTableBase.h"

namespace GTable {

struct Effect {
  EffectID ID = EffectID::None;
  std::string Prefab;  // resource path of the effect template
  void Visit(GTableFieldVisitor& v);
};

struct TableEffect {
  std::vector<Effect> Items;
};

class GTableEffect : public GTableRows<Effect, EffectID> {
 public:
  std::string TableKey() const override { return "Effect"; }
};

}  // namespace GTable
