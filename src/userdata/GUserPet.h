#pragma once
#include <vector>

#include "userdata/GUserBase.h"

// The pets taken along into the next level; emptied by a level pass and a run reset.
class GUserPet : public GUserBase {
 public:
  std::string DataKey() const override { return ""; }
  std::string DataValue() override { return ""; }
  void InitData() override { IsInit = true; }
  const char* UnitName() const override { return "pet"; }

  void AddPet(int id) { _pets.push_back(id); }
  const std::vector<int>& PetOwn() const { return _pets; }
  void ClearPets() { _pets.clear(); }

 private:
  std::vector<int> _pets;
};
