#pragma once
#include <string>
#include <vector>

#include "tables/GTableBase.h"

namespace GTable {

struct SkillParam {
  int ID = 0;
  std::string Param;  // parameter text of a role skill or monster skill
  void Visit(GTableFieldVisitor& v);
};

struct TableSkillParam {
  std::vector<SkillParam> Items;
};

class GTableSkillParam : public GTableRows<SkillParam, int> {
 public:
  std::string TableKey() const override { return "SkillParam"; }
  const std::string& Param(int id) const { return Info(id).Param; }
};

}  // namespace GTable
