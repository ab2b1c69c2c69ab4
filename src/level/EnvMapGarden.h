#pragma once
#include <string>

#include "level/EnvMap.h"

namespace sw {

// The garden's map: six roadside trees along the climb, alternating sides, then the ordinary
// build. Template setting: _wallTreePrefab (the tree's template path), plus the map's.
class EnvMapGarden : public EnvMap {
 public:
  static void Reflect(TypeBuilder<EnvMapGarden>& t);

  static constexpr int kTreeCount = 6;

 protected:
  void Build() override;

 private:
  std::string _wallTreePrefab;
};

}  // namespace sw
