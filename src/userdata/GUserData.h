#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Routine.h"
#include "shell/ZKSingletonMono.h"
#include "userdata/GUserAttribute.h"
#include "userdata/GUserAudio.h"
#include "userdata/GUserBattle.h"
#include "userdata/GUserCommon.h"
#include "userdata/GUserLanguage.h"
#include "userdata/GUserPet.h"
#include "userdata/GUserRole.h"
#include "userdata/GUserTime.h"
#include "userdata/GuserUnlock.h"

// The player-data hub: owns the nine units, brings up the table store, the sprite lookup and
// the platform services, loads the units in order, runs the new-day check, becomes ready
// (posting "USER_DATA_INIT") and from then on hands every changed unit to the preference store
// once a second. A unit counts as saved only once the store has put it on disk; a failed write
// marks it dirty again. When the hub goes (the app ends) every dirty unit is written first.
//
//   GUserData::Instance()->DAudio().PlayBgm(GTable::AudioID::BGM_MAIN, true);
class GUserData : public sw::ZKSingletonMono<GUserData> {
 public:
  // Sends an analytics event through the platform services.
  static void Report(std::string_view event, const std::map<std::string, std::string>& properties);

  GUserData();
  ~GUserData() override;

  std::string AES_KEY;
  std::string AES_IV;

  bool IsInit() const { return _isInit; }
  bool IsAllInit() const;

  GUserAttribute& DAttribute() { return _attribute; }
  GUserTime& DTime() { return _time; }
  GUserCommon& DCommon() { return _common; }
  GUserLanguage& DLanguage() { return _language; }
  GUserAudio& DAudio() { return _audio; }
  GUserRole& DRole() { return _role; }
  GUserBattle& DBattle() { return _battle; }
  GuserUnlock& DUnlock() { return _unlock; }
  GUserPet& DPet() { return _pet; }
  // Load, day-check and save order.
  const std::vector<GUserBase*>& DataUnit() const { return _dataUnit; }

  void CheckToday();

  using LocalDataAction = std::function<void(bool found, const std::string& json)>;
  void GetLocalData(std::string_view _key, const LocalDataAction& _ac);
  // Empty: _ac(false, ""). A value that does not decode is kept under a backup key and
  // reported as not found.
  void DoLocalData(std::string_view _key, const std::string& _data, const LocalDataAction& _ac);
  void SaveLocalData(std::string_view _key, std::string_view _data);
  std::string Decrypt(std::string_view _data) const;
  std::string Encrypt(std::string_view _data) const;

  // Copies the stored value of `_key` to the first free backup key ("UD_COMMON.damaged",
  // then ".damaged.2", ...), logs the unit and the reason, and marks that unit dirty so its
  // defaults replace the damaged value. Returns the backup key.
  std::string KeepDamaged(std::string_view _key, std::string_view why);

  // One pass of the save routine: confirms or retries earlier writes, then hands every dirty
  // unit to the store (a "save" trace line lists their keys).
  void SaveDirtyUnits();
  // Writes every dirty unit now (leaving the game).
  void SaveAllNow();
  // The same for the running hub, if there is one; never makes a hub.
  static void SaveAllIfRunning();
  // The hub of the current engine, if one exists; never makes one. Cheap once the hub is made
  // (per-frame callers such as tweens and movement use it).
  static GUserData* Running();

 protected:
  void OnStart() override;
  void OnSingletonDestroy() override;

 private:
  sw::Routine StartData();
  sw::Routine SaveToLocal();
  GUserBase* UnitByKey(std::string_view key);
  void Write(GUserBase& unit, size_t index);

  struct Pending {
    uint64_t generation = 0;  // 0: nothing waiting
    int failedBefore = 0;
  };

  bool _isInit = false;
  GUserAttribute _attribute;
  GUserTime _time;
  GUserCommon _common;
  GUserLanguage _language;
  GUserAudio _audio;
  GUserRole _role;
  GUserBattle _battle;
  GuserUnlock _unlock;
  GUserPet _pet;
  std::vector<GUserBase*> _dataUnit;
  std::vector<Pending> _pending;
  bool _warnedNoStore = false;
  int _stateWriter = 0;
};
