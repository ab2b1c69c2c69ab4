#include "userdata/GUserCommon.h"

#include <nlohmann/json.hpp>

#include "shell/GEventKey.h"
#include "shell/GEventManager.h"
#include "shell/ZKTool.h"
#include "tables/GTableEnums.h"
#include "userdata/GUserData.h"
#include "userdata/GUserFieldReader.h"

namespace {
void Post(std::string_view name) { sw::GEventManager::Instance().PostEvent(name); }
bool Unit(float v) { return v >= 0 && v <= 1; }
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
  r.Check("Today", d.Today, d.Today >= 0, def.Today, "is below 0");
  r.Check("JoyStickDirection", d.JoyStickDirection, d.JoyStickDirection > 0, def.JoyStickDirection, "is not above 0");
  r.Check("SkillBtnPosition", d.SkillBtnPosition, Unit(d.SkillBtnPosition), def.SkillBtnPosition, "is outside 0..1");
  r.Check("SkillBtnScale", d.SkillBtnScale, d.SkillBtnScale > 0, def.SkillBtnScale, "is not above 0");
  r.Check("SkillBtnAlpha", d.SkillBtnAlpha, Unit(d.SkillBtnAlpha), def.SkillBtnAlpha, "is outside 0..1");
  r.Check("ComboMax", d.ComboMax, d.ComboMax >= 0, def.ComboMax, "is below 0");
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
  Data.SkillBtnPosition = p;
  IsSave = true;
  Post(sw::GEventKey::UI_SKILL_BUTTON_UPDATE);
}

void GUserCommon::SetSkillBtnAlpha(float p) {
  Data.SkillBtnAlpha = p;
  IsSave = true;
  Post(sw::GEventKey::UI_SKILL_BUTTON_UPDATE);
}

void GUserCommon::SetSkillBtnScale(float p) {
  Data.SkillBtnScale = p + 1;
  IsSave = true;
  Post(sw::GEventKey::UI_SKILL_BUTTON_UPDATE);
}

bool GUserCommon::ComboMaxUpdate(int num) {
  if (num <= Data.ComboMax) return false;
  Data.ComboMax = num;
  GUserData::Instance()->DUnlock().DoFactor(GTable::UnlockFactor::ComboMax, num);
  IsSave = true;
  return true;
}

bool GUserCommon::CheckNewDay() {
  int d = ZKTool::TimeDay();
  if (Data.Today >= d) return false;
  Data.Today = d;
  IsSave = true;
  return true;
}
