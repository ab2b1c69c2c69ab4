/*
 * Advances and resets a run, spends its stars, and works out prices, equipment offers, attribute
 * values and speeds. InitData takes the start values, LevelPass moves on a level, and LevelFailure
 * and GamePass both end in LevelReset. Pets, the role's health and attribute defaults are reached
 * through GUserData, so the hub must exist before those calls. An attribute gets an entry here at
 * its first overlay and is read from the defaults until then.
 */
#include "userdata/GUserBattle.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "shell/GEventKey.h"
#include "shell/GEventManager.h"
#include "shell/ZKTool.h"
#include "tables/GTableData.h"
#include "userdata/GUserData.h"

// Returned by reference so a caller can set it; InitData copies the value, so a later change waits
// for the next InitData.
int& GUserBattle::StartLevel() {
  static int level = 1;
  return level;
}

std::vector<GTable::EquipID>& GUserBattle::StartEquips() {
  static std::vector<GTable::EquipID> equips;
  return equips;
}

void GUserBattle::InitData() {
  _level.SetValue(StartLevel());
  _equips = StartEquips();
  IsInit = true;
}

void GUserBattle::AddStarFragment(int _number) {
  _starFragment.AddValue(_number);
  sw::GEventManager::Instance().PostEvent(sw::GEventKey::STAR_NUMBER_UPDATE);
}

bool GUserBattle::ConsumeStar(int _star) {
  if (_star < 0) {
    sw::Log::Error("player data battle: ConsumeStar(" + std::to_string(_star) + ") spends a negative number of stars; refused");
    return false;
  }
  if (StarNumber() < _star) return false;
  // Stars are paid in fragments, so the remainder survives: at 5 per star, 13 fragments are 2
  // stars and 3 over, and spending 1 star leaves 8.
  _starFragment.SubValue(_star * _fragmentStar.Value());
  sw::GEventManager::Instance().PostEvent(sw::GEventKey::STAR_NUMBER_UPDATE);
  return true;
}

void GUserBattle::LevelPass() {
  // Reported before the level moves, so the report carries the level just passed.
  GUserData::Report("level_pass", {{"args", std::to_string(Level())}});
  _level.SetValue(std::min(Level() + 1, GTableData::Instance()->DLevel().MaxLevel()));
  GUserData::Instance()->DPet().ClearPets();
}

void GUserBattle::LevelFailure() {
  // Must come before LevelReset, which would make the reported level 1.
  GUserData::Report("level_failure", {{"args", std::to_string(Level())}});
  LevelReset();
}

void GUserBattle::GamePass() {
  GUserData::Report("game_pass", {});
  LevelReset();
}

void GUserBattle::LevelReset() {
  _level.SetValue(1);
  _starFragment.SetValue(0);
  _comboLevelMax = 0;
  _weaponEnhanced = false;
  GUserData::Instance()->DRole().HPReset();
  _equips.clear();
  GUserData::Instance()->DPet().ClearPets();
}

void GUserBattle::ComboLevelMaxUpdate(int _num) { _comboLevelMax = std::max(_comboLevelMax, _num); }

void GUserBattle::WeaponEnhancedEnable() {
  _weaponEnhancedNumber = 10;
  _weaponEnhanced = true;
}

// One enabling lasts ten calls: the tenth brings the count to 0 and switches the enhancement off.
void GUserBattle::WeaponEnhancedConsume() {
  if (!_weaponEnhanced) return;
  _weaponEnhancedNumber -= 1;
  if (_weaponEnhancedNumber <= 0) _weaponEnhanced = false;
}

int GUserBattle::EquipPrice() const {
  // Levels 1 and 2 both give index 0 and a price of 5, level 3 gives 10, and level 11 and beyond
  // stay at the last price, 50.
  int i = std::clamp(Level() - 2, 0, static_cast<int>(_equipPrice.size()) - 1);
  return _equipPrice[i];
}

std::vector<GTable::EquipID> GUserBattle::EquipRandom() const {
  std::vector<GTable::EquipID> all = GTableData::Instance()->DEquip().AllEquip();
  // Owned equipment goes before the shuffle and the cut, so fewer than three are offered only when
  // fewer than three remain.
  std::erase_if(all, [this](GTable::EquipID id) { return std::find(_equips.begin(), _equips.end(), id) != _equips.end(); });
  ZKTool::ListRandom(all);
  if (all.size() > 3) all.resize(3);
  return all;
}

void GUserBattle::AttributeClear() {
  if (_dicAttribute.empty()) return;
  const GUserAttribute& attribute = GUserData::Instance()->DAttribute();
  for (auto& [att, value] : _dicAttribute) value = attribute.DefaultValue(att);
}

void GUserBattle::AttributeOverlay(GTable::AttributeID _att, float _value) {
  const GUserAttribute& attribute = GUserData::Instance()->DAttribute();
  auto it = _dicAttribute.find(_att);
  // The first overlay starts from the table default, not 0, so Mul has something to scale: a
  // default of 1 multiplied by 1.5 and then by 2 ends at 3.
  if (it == _dicAttribute.end()) it = _dicAttribute.emplace(_att, attribute.DefaultValue(_att)).first;
  it->second = attribute.Overlay(_att, it->second, _value);
}

float GUserBattle::AttributeValue(GTable::AttributeID _att) const {
  auto it = _dicAttribute.find(_att);
  if (it != _dicAttribute.end()) return it->second;
  return GUserData::Instance()->DAttribute().DefaultValue(_att);
}

void GUserBattle::AttributeLog() const {
  std::string text;
  for (const auto& [att, value] : _dicAttribute) {
    text += "|" + std::string(GTable::EnumName(att)) + ":" + std::to_string(value) + "|";
  }
  sw::Log::Info(text);
}

sw::Vec3 GUserBattle::MoveSpeed(float _speed, sw::Vec2 _dir) const {
  // The walls' speed is added going up and taken off going down: with speed 5 and walls at 2, (0,
  // 1) gives 7 and (0, -1) gives -3.
  float vy = _dir.y > 0 ? _dir.y * (_speed + WallMoveSpeed) : _dir.y * (_speed - WallMoveSpeed);
  return {_dir.x * _speed, vy, 0};
}

sw::Vec3 GUserBattle::MoveSpeed2(float _speed, sw::Vec2 _dir) const {
  // Unlike MoveSpeed, going down ignores the walls: the same numbers give 7 up and -5 down.
  float vy = _dir.y > 0 ? _dir.y * (_speed + WallMoveSpeed) : _dir.y * _speed;
  return {_dir.x * _speed, vy, 0};
}
