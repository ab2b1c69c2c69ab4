#pragma once
#include "tables/GTableEnums.h"
#include "userdata/GUserBase.h"

// The attribute defaults and how a contribution combines with the current value.
class GUserAttribute : public GUserBase {
 public:
  std::string DataKey() const override { return ""; }
  std::string DataValue() override { return ""; }
  void InitData() override { IsInit = true; }
  const char* UnitName() const override { return "attribute"; }

  // The attribute table's Default.
  float DefaultValue(GTable::AttributeID _att) const;
  // Add gives old + new, Mul old x new; any other overlay is logged and gives 0.
  float Overlay(GTable::AttributeID _att, float _old, float _new) const;
};
