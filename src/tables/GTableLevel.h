#pragma once
#include <string>
#include <vector>

#include "tables/GTableBase.h"

namespace GTable {

// One level of a run, identified by its number from 1.
struct Level {
  int ID = 0;
  std::string LevelNode;     // resource path of the level controller template
  std::string Map;           // resource path of the map template
  int Wave = 0;              // number of monster waves
  std::vector<int> Monster;  // monster identifiers a wave draws from
  int MonsterMin = 0;        // monsters per wave, drawn from MonsterMin to MonsterMax inclusive
  int MonsterMax = 0;
  std::vector<int> Grass;     // obstacle identifiers, every one placed in each wave
  std::vector<int> Stone;     // obstacle identifiers, one drawn per placement
  std::vector<int> RoadSign;  // obstacle identifiers placed near the end, at most two
  std::vector<int> Flower;    // monster identifiers of flowers
  float FlowerPro = 0;        // chance that a wave gets a flower
  std::vector<int> Bead;      // monster identifiers of bead carriers
  float BeadPro = 0;
  std::string Name;  // language key
  AudioID BGM = AudioID::None;
  void Visit(GTableFieldVisitor& v);
};

struct TableLevel {
  std::vector<Level> Items;
};

class GTableLevel : public GTableRows<Level, int> {
 public:
  std::string TableKey() const override { return "Level"; }
  const std::string& LevelName(int lv) const { return Info(lv).Name; }
  // The largest level number in the file (0 for an empty table).
  int MaxLevel() const { return _maxLevel; }

 protected:
  // Every run starts at level 1.
  std::vector<int> RequiredIds() const override { return {1}; }
  void OnLoaded(const std::vector<Level>& items) override;

 private:
  int _maxLevel = 0;
};

}  // namespace GTable
