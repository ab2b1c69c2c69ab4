/*
 * Reads an attribute's table row for its default and for the rule that joins a contribution to the
 * current value.
 */
#include "userdata/GUserAttribute.h"

#include "platform/core/Log.h"
#include "tables/GTableData.h"

float GUserAttribute::DefaultValue(GTable::AttributeID _att) const {
  return GTableData::Instance()->DAttribute().Info(_att).Default;
}

// A current 2 and a contribution of 3 give 5 under Add and 6 under Mul.
float GUserAttribute::Overlay(GTable::AttributeID _att, float _old, float _new) const {
  switch (GTableData::Instance()->DAttribute().Info(_att).Overlay) {
    case GTable::AttributeOverlay::Add:
      return _old + _new;
    case GTable::AttributeOverlay::Mul:
      return _old * _new;
    default:
      sw::Log::Error("词条参数错误:" + std::string(GTable::EnumName(_att)));
      return 0;
  }
}
