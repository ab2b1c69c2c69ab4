#pragma once
#include <string>
#include <vector>

#include "tables/GTableBase.h"

namespace GTable {

// Grass, stones, road signs, the box and the final line.
struct Obstacle {
  int ID = 0;
  int HP = 0;    // hits it takes
  int Star = 0;  // star fragments it yields, drawn from Star to StarMax inclusive
  int StarMax = 0;
  std::string Prefab;  // resource path of its template
  void Visit(GTableFieldVisitor& v);
};

struct TableObstacle {
  std::vector<Obstacle> Items;
};

class GTableObstacle : public GTableRows<Obstacle, int> {
 public:
  static constexpr int FinalID = 99;  // the final line
  static constexpr int BoxID = 100;   // the end-of-level box
  std::string TableKey() const override { return "Obstacle"; }
};

}  // namespace GTable
