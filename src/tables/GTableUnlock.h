#pragma once
#include <map>
#include <string>
#include <vector>

#include "tables/GTableBase.h"

namespace GTable {

// A goal that unlocks a role or a weapon.
struct Unlock {
  UnlockID ID = UnlockID::None;
  UnlockFactor Factor = UnlockFactor::None;  // the measured quantity the goal uses
  int Value = 0;                             // the quantity needed
  std::string Name;                          // language key
  std::string Describe;                      // language key of the goal text, usually with "{0}"
  std::string DescribeLate;                  // language key of the message when the goal is reached
  void Visit(GTableFieldVisitor& v);
};

struct TableUnlock {
  std::vector<Unlock> Items;
};

// One measured quantity in the saved unlock progress.
struct UserUnlockFactor {
  UnlockFactor Factor = UnlockFactor::None;
  int Value = 0;
};

class GTableUnlock : public GTableRows<Unlock, UnlockID> {
 public:
  std::string TableKey() const override { return "Unlock"; }
  // The unlocks of a factor in file order; null when no unlock uses it.
  const std::vector<UnlockID>* UnlockIDByFactor(UnlockFactor factor) const;

 protected:
  void OnLoaded(const std::vector<Unlock>& items) override;

 private:
  std::map<UnlockFactor, std::vector<UnlockID>> _dic_factor;
};

}  // namespace GTable
