#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "tables/GTableEnums.h"
#include "tables/GTableUnlock.h"
#include "userdata/GUserBase.h"

class GUserFieldReader;

// Goals that unlock further roles and weapons, saved under "UD_UNLOCK": the unlocks achieved
// and the measured quantity of every factor reported so far.
class GuserUnlock : public GUserBase {
 public:
  struct UserData {
    std::vector<GTable::UnlockID> Finish;  // in the order achieved
    std::vector<GTable::UserUnlockFactor> UnlockInfos;
  };

  std::string DataKey() const override { return "UD_UNLOCK"; }
  // Refills UnlockInfos from the factor map first, so the save mirrors it.
  std::string DataValue() override;
  void InitData() override;
  const char* UnitName() const override { return "unlock"; }

  static std::string ToJson(const UserData& data);
  // Unlocks and factors the game does not know are dropped; a factor listed twice keeps the last.
  static UserData FromJson(GUserFieldReader& reader);

  bool IsUnlock(GTable::UnlockID id) const;
  int GetFactorValue(GTable::UnlockFactor factor) const;
  void SetFactorValue(GTable::UnlockFactor factor, int v);
  // Updates the factor (best value or running sum by kind), finishes each goal of the factor
  // it reaches with a "TOPTEXT_SHOW_2" message, posts the event of every unfinished goal, and
  // marks the unit dirty.
  void DoFactor(GTable::UnlockFactor factor, int v);
  // The text under a locked entry.
  std::string Describe(GTable::UnlockID id) const;
  // "UNLOCK_EVENT_<name>", made once per unlock, so reaching a factor again allocates nothing.
  static std::string_view EventKey(GTable::UnlockID id);

  UserData Data;

 private:
  std::map<GTable::UnlockFactor, GTable::UserUnlockFactor> _dicFactorValue;
};
