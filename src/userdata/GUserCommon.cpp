/*
 * Loads, checks, changes and serialises the record of controls, vibration, best combo and day
 * stamp. InitData turns saved JSON into Data through FromJson, or keeps the defaults when nothing
 * could be loaded, and DataValue turns Data back into JSON. The setters change Data in memory and
 * raise IsSave, which the hub's save pass picks up later, so none of them writes to disk. Those
 * that affect the joystick or the skill buttons also post an event, after Data holds the new
 * value, so a listener that reads it back sees the change.
 */
#include "userdata/GUserCommon.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "shell/GEventKey.h"
#include "shell/GEventManager.h"
#include "shell/ZKTool.h"
#include "tables/GTableEnums.h"
#include "userdata/GUserData.h"
#include "userdata/GUserFieldReader.h"

namespace {
void Post(std::string_view name) { sw::GEventManager::Instance().PostEvent(name); }

// The unit's rules, shared by the load and the setters.
constexpr GUserRule<int> kToday{"Today", [](int v) { return v >= 0; }, "is below 0"};
constexpr GUserRule<int> kJoyStickDirection{"JoyStickDirection", [](int v) { return v > 0; }, "is not above 0"};
constexpr GUserRule<float> kSkillBtnPosition{"SkillBtnPosition", [](float v) { return v >= 0 && v <= 1; },
                                             "is outside 0..1"};
// NaN already fails the comparison with 0; the isfinite test is there for infinity, which would
// pass it.
constexpr GUserRule<float> kSkillBtnScale{"SkillBtnScale", [](float v) { return v > 0 && std::isfinite(v); },
                                          "is not a finite number above 0"};
constexpr GUserRule<float> kSkillBtnAlpha{"SkillBtnAlpha", [](float v) { return v >= 0 && v <= 1; }, "is outside 0..1"};
constexpr GUserRule<int> kComboMax{"ComboMax", [](int v) { return v >= 0; }, "is below 0"};
}  // namespace

std::string GUserCommon::ToJson(const UserData& d) {
  nlohmann::ordered_json j;
  j["Today"] = d.Today;
  j["IsVibration"] = d.IsVibration;
  j["IsJoyStickHide"] = d.IsJoyStickHide;
  j["JoyStickDirection"] = d.JoyStickDirection;
  j["IsSkillBtnLeft"] = d.IsSkillBtnLeft;
  j["SkillBtnPosition"] = SavedFloat(d.SkillBtnPosition);
  j["SkillBtnScale"] = SavedFloat(d.SkillBtnScale);
  j["SkillBtnAlpha"] = SavedFloat(d.SkillBtnAlpha);
  j["ComboMax"] = d.ComboMax;
  return j.dump();
}

// Every field is read before any is checked. A field absent from the JSON keeps the value from
// UserData's initialiser and then passes through the same checks as a loaded one.
GUserCommon::UserData GUserCommon::FromJson(GUserFieldReader& r) {
  UserData d;
  const UserData def;
  r.Read("Today", d.Today);
  r.Read("IsVibration", d.IsVibration);
  r.Read("IsJoyStickHide", d.IsJoyStickHide);
  r.Read("JoyStickDirection", d.JoyStickDirection);
  r.Read("IsSkillBtnLeft", d.IsSkillBtnLeft);
  r.Read("SkillBtnPosition", d.SkillBtnPosition);
  r.Read("SkillBtnScale", d.SkillBtnScale);
  r.Read("SkillBtnAlpha", d.SkillBtnAlpha);
  r.Read("ComboMax", d.ComboMax);
  r.Check(kToday, d.Today, def.Today);
  // A stamp from the future would hold off the daily reset until that day.
  const int today = ZKTool::TimeDay();
  // One day of slack is allowed: if today is 20000, a stamp of 20001 is kept, while 20002 becomes
  // 20000. The fallback is today rather than the default 0, because 0 would make CheckNewDay
  // report a new day at once.
  r.Check("Today", d.Today, d.Today <= today + 1, today, "is later than tomorrow; repaired to today");
  r.Check(kJoyStickDirection, d.JoyStickDirection, def.JoyStickDirection);
  r.Check(kSkillBtnPosition, d.SkillBtnPosition, def.SkillBtnPosition);
  r.Check(kSkillBtnScale, d.SkillBtnScale, def.SkillBtnScale);
  r.Check(kSkillBtnAlpha, d.SkillBtnAlpha, def.SkillBtnAlpha);
  r.Check(kComboMax, d.ComboMax, def.ComboMax);
  return d;
}

std::string GUserCommon::DataValue() { return ToJson(Data); }

void GUserCommon::InitData() {
  nlohmann::json saved;
  if (LoadSaved(saved)) {
    GUserFieldReader reader(saved, UnitName());
    Data = FromJson(reader);
    if (reader.Repaired()) IsSave = true;
  } else {
    // Stamping the current day here means the hub's first day check finds nothing new, so a fresh
    // record does not trigger the units' new-day work.
    Data.Today = ZKTool::TimeDay();
    IsSave = true;
  }
  IsInit = true;
}

void GUserCommon::VibrationStateChange() {
  Data.IsVibration = !Data.IsVibration;
  IsSave = true;
}

void GUserCommon::SetJoyStickHide(bool isHide) {
  Data.IsJoyStickHide = isHide;
  IsSave = true;
  Post(sw::GEventKey::JOYSTICK_HIDE);
}

void GUserCommon::SetJoyStickDirection(int dir) {
  if (!GUserAllow(kJoyStickDirection, dir, UnitName(), "SetJoyStickDirection")) return;
  Data.JoyStickDirection = dir;
  IsSave = true;
  Post(sw::GEventKey::JOYSTICK_DIRECTION);
}

void GUserCommon::SetSkillBtnLeft(bool isLeft) {
  Data.IsSkillBtnLeft = isLeft;
  IsSave = true;
  Post(sw::GEventKey::UI_SKILL_BUTTON_UPDATE);
}

void GUserCommon::SetSkillBtnPosition(float p) {
  if (!GUserAllow(kSkillBtnPosition, p, UnitName(), "SetSkillBtnPosition")) return;
  Data.SkillBtnPosition = p;
  IsSave = true;
  Post(sw::GEventKey::UI_SKILL_BUTTON_UPDATE);
}

void GUserCommon::SetSkillBtnAlpha(float p) {
  if (!GUserAllow(kSkillBtnAlpha, p, UnitName(), "SetSkillBtnAlpha")) return;
  Data.SkillBtnAlpha = p;
  IsSave = true;
  Post(sw::GEventKey::UI_SKILL_BUTTON_UPDATE);
}

void GUserCommon::SetSkillBtnScale(float p) {
  // The argument is the slider value, one less than the stored scale, so the rule is tested on p +
  // 1: 0.4 stores 1.4, and anything at or below -1 is refused.
  if (!GUserAllow(kSkillBtnScale, p + 1, UnitName(), "SetSkillBtnScale")) return;
  Data.SkillBtnScale = p + 1;
  IsSave = true;
  Post(sw::GEventKey::UI_SKILL_BUTTON_UPDATE);
}

bool GUserCommon::ComboMaxUpdate(int num) {
  // Equalling the record is not beating it: with a best of 50, 50 returns false and 51 is stored.
  if (num <= Data.ComboMax) return false;
  Data.ComboMax = num;
  GUserData::Instance()->DUnlock().DoFactor(GTable::UnlockFactor::ComboMax, num);
  IsSave = true;
  return true;
}

bool GUserCommon::CheckNewDay() {
  int d = ZKTool::TimeDay();
  // A clock set back gives a smaller day number, which returns false and leaves the stamp alone,
  // so the same day cannot be counted twice by moving the clock back and forth.
  if (Data.Today >= d) return false;
  Data.Today = d;
  IsSave = true;
  return true;
}
