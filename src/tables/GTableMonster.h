#pragma once
#include <string>
#include <vector>

#include "tables/GTableBase.h"

namespace GTable {

struct Monster {
  int ID = 0;
  int HP = 0;          // life
  int ATK = 0;         // damage the monster deals
  int SkillParam = 0;  // row of the skill parameter table
  int Star = 0;        // star fragments dropped on death, drawn from Star to StarMax inclusive
  int StarMax = 0;
  bool IsStarAutoGet = false;  // the fragments fly to the role by themselves
  int Combo = 0;               // > 0 adds to the combo when struck, < 0 shortens the combo time
  float Speed = 0;             // world units per second
  std::string Prefab;          // resource path of the model template
  void Visit(GTableFieldVisitor& v);
};

struct TableMonster {
  std::vector<Monster> Items;
};

class GTableMonster : public GTableRows<Monster, int> {
 public:
  std::string TableKey() const override { return "Monster"; }
};

}  // namespace GTable
