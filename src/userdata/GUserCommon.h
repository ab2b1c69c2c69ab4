#pragma once
#include <nlohmann/json_fwd.hpp>

#include "userdata/GUserBase.h"

class GUserFieldReader;

// Controls, vibration, the best combo and the day stamp, saved under "UD_COMMON".
class GUserCommon : public GUserBase {
 public:
  struct UserData {
    int Today = 0;  // day number of the last launch (local days since 1970-01-01)
    bool IsVibration = true;
    bool IsJoyStickHide = false;
    int JoyStickDirection = 16;  // directions the joystick snaps to; above 0
    bool IsSkillBtnLeft = true;
    float SkillBtnPosition = 0.5f;  // 0..1 along its edge
    float SkillBtnScale = 1.4f;
    float SkillBtnAlpha = 1;  // 0..1
    int ComboMax = 0;
  };

  std::string DataKey() const override { return "UD_COMMON"; }
  std::string DataValue() override;
  void InitData() override;
  const char* UnitName() const override { return "common"; }

  // The saved JSON, and back; unusable fields are mended through `reader`.
  static std::string ToJson(const UserData& data);
  static UserData FromJson(GUserFieldReader& reader);

  bool IsVibration() const { return Data.IsVibration; }
  void VibrationStateChange();
  bool IsJoyStickHide() const { return Data.IsJoyStickHide; }
  void SetJoyStickHide(bool isHide);
  int JoyStickDirection() const { return Data.JoyStickDirection; }
  void SetJoyStickDirection(int dir);
  bool IsSkillBtnLeft() const { return Data.IsSkillBtnLeft; }
  void SetSkillBtnLeft(bool isLeft);
  float SkillBtnPosition() const { return Data.SkillBtnPosition; }
  void SetSkillBtnPosition(float p);
  float SkillBtnAlpha() const { return Data.SkillBtnAlpha; }
  float SkillBtnAlphaPecent() const { return Data.SkillBtnAlpha; }
  void SetSkillBtnAlpha(float p);
  float SkillBtnScale() const { return Data.SkillBtnScale; }
  // The slider value: scale - 1.
  float SkillBtnScalePecent() const { return Data.SkillBtnScale - 1; }
  void SetSkillBtnScale(float p);
  int ComboMax() const { return Data.ComboMax; }
  // True when `num` beats the best combo, which then becomes `num`.
  bool ComboMaxUpdate(int num);
  // True when the day number advanced since the last launch (and stamps it).
  bool CheckNewDay();

  UserData Data;
};
