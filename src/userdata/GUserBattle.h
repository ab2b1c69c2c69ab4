#pragma once
#include <map>
#include <vector>

#include "platform/core/Math.h"
#include "tables/GTableEnums.h"
#include "userdata/GUserBase.h"
#include "userdata/ZKInt.h"

// What one run accumulates: level, star fragments, the level's best combo, equipment, the
// weapon enhancement and the attribute values equipment changed, plus the walls' scroll
// speed. Never saved: every launch starts a run at level 1.
class GUserBattle : public GUserBase {
 public:
  std::string DataKey() const override { return ""; }
  std::string DataValue() override { return ""; }
  // A new run starts at StartLevel.
  void InitData() override;
  const char* UnitName() const override { return "battle"; }
  // The level every new run starts at: 1 unless the command line asks for another.
  static int& StartLevel();
  // The equipment every new run starts owning: none unless the command line names some.
  static std::vector<GTable::EquipID>& StartEquips();

  // ---- stars ----
  int StarFragment() const { return _starFragment.Value(); }
  int StarNumber() const { return StarFragment() / _fragmentStar.Value(); }
  int StarFragmentRemainder() const { return StarFragment() % _fragmentStar.Value(); }
  // Posts "STAR_NUMBER_UPDATE".
  void AddStarFragment(int _number);
  bool IsStarEnough(int _star) const { return StarNumber() >= _star; }
  // With enough stars: spends them, posts "STAR_NUMBER_UPDATE", true; else changes nothing.
  // A negative count is the caller's mistake: logged and refused.
  bool ConsumeStar(int _star);

  // ---- levels ----
  int Level() const { return _level.Value(); }
  // Reports "level_pass", advances up to the table's MaxLevel, releases the run's pets.
  void LevelPass();
  void LevelFailure();
  void GamePass();
  void LevelReset();

  // ---- combo ----
  int ComboLevelMax() const { return _comboLevelMax; }
  void ComboLevelMaxUpdate(int _num);
  void ResetLevelCombo() { _comboLevelMax = 0; }
  // The combo display works on the field directly.
  int _comboLevelMax = 0;

  // ---- weapon enhancement ----
  void WeaponEnhancedEnable();
  void WeaponEnhancedConsume();
  bool IsWeaponEnhanced() const { return _weaponEnhanced; }
  int WeaponEnhancedNumber() const { return _weaponEnhancedNumber; }

  // ---- equipment ----
  void EquipAdd(GTable::EquipID _equip) { _equips.push_back(_equip); }
  void EquipClear() { _equips.clear(); }
  const std::vector<GTable::EquipID>& EquipOwn() const { return _equips; }
  int EquipPrice() const;
  // Up to three identifiers of equipment not owned, shuffled.
  std::vector<GTable::EquipID> EquipRandom() const;

  // ---- attributes ----
  // Every attribute back to its table default. Entries are kept, so the equipment's recount on
  // each change of activity allocates nothing.
  void AttributeClear();
  void AttributeOverlay(GTable::AttributeID _att, float _value);
  float AttributeValue(GTable::AttributeID _att) const;
  void AttributeLog() const;

  // ---- movement relative to the scrolling walls ----
  sw::Vec3 MoveSpeed(float _speed, sw::Vec2 _dir) const;
  sw::Vec3 MoveSpeed2(float _speed, sw::Vec2 _dir) const;
  float WallMoveSpeed = 0;

 private:
  ZKInt _starFragment{0};
  ZKInt _fragmentStar{5};
  ZKInt _level{1};
  bool _weaponEnhanced = false;
  int _weaponEnhancedNumber = 10;
  std::vector<int> _equipPrice{5, 10, 15, 20, 25, 30, 35, 40, 45, 50};
  std::vector<GTable::EquipID> _equips;
  std::map<GTable::AttributeID, float> _dicAttribute;
};
