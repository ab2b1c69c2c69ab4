#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "ui/UIBeadInfo.h"

namespace sw {

// The names the game posts on the bus. Events without a note carry no argument; the others
// carry exactly the type noted, which listeners unpack without checking.
struct GEventKey {
  static constexpr std::string_view USER_DATA_INIT = "USER_DATA_INIT";
  static constexpr std::string_view USER_TIME_SCALE = "USER_TIME_SCALE";
  static constexpr std::string_view LANGUAGE_CHANGE = "LANGUAGE_CHANGE";  // the text language was switched
  static constexpr std::string_view UI_NO_TOUCH = "UI_NO_TOUCH";  // bool: block touches while true
  static constexpr std::string_view UI_NET_WAIT = "UI_NET_WAIT";
  static constexpr std::string_view CAMERA_SHAKE = "CAMERA_SHAKE";
  static constexpr std::string_view CAMERA_END_FOLLOW = "CAMERA_END_FOLLOW";
  static constexpr std::string_view JOYSTICK_HIDE = "JOYSTICK_HIDE";
  static constexpr std::string_view JOYSTICK_DIRECTION = "JOYSTICK_DIRECTION";
  static constexpr std::string_view WEAPON_CHANGE = "WEAPON_CHANGE";
  static constexpr std::string_view ROLE_CHANGE = "ROLE_CHANGE";
  static constexpr std::string_view TOPTEXT_SHOW = "TOPTEXT_SHOW";  // UITopTextStyle1Info
  static constexpr std::string_view TOPTEXT_HIDE = "TOPTEXT_HIDE";
  static constexpr std::string_view TOPTEXT_SHOW_2 = "TOPTEXT_SHOW_2";  // std::string: the translated message
  static constexpr std::string_view TOPTEXT_HIDE_2 = "TOPTEXT_HIDE_2";
  static constexpr std::string_view BATTLE_ENTER = "BATTLE_ENTER";
  static constexpr std::string_view BATTLE_START = "BATTLE_START";
  static constexpr std::string_view BATTLE_GAMEOVER = "BATTLE_GAMEOVER";
  static constexpr std::string_view BATTLE_FINISH = "BATTLE_END";  // posted when the final line is touched; its text differs from the name
  static constexpr std::string_view BATTLE_CANCEL_OPERATION = "BATTLE_CANCEL_OPERATION";
  static constexpr std::string_view STAR_NUMBER_UPDATE = "STAR_NUMBER_UPDATE";
  static constexpr std::string_view HP_NUMBER_UPDATE = "HP_NUMBER_UPDATE";
  static constexpr std::string_view COMBO_ADD = "COMBO_ADD";  // int: the struck monster's Combo value
  static constexpr std::string_view COMBO_TIME_ADD = "COMBO_TIME_ADD";
  static constexpr std::string_view COMBO_TIME_REDUCE = "COMBO_TIME_REDUCE";  // none, or int (the negative Combo value) from monsters
  static constexpr std::string_view UI_BATTLE_HIDE = "UI_BATTLE_HIDE";
  static constexpr std::string_view UI_BATTLE_SHOW = "UI_BATTLE_SHOW";
  static constexpr std::string_view UI_SKILL_ICON_UPDATE = "UI_SKILL_ICON_UPDATE";  // std::string: the skill's icon sprite name
  static constexpr std::string_view UI_SKILL_BUTTON_UPDATE = "UI_SKILL_BUTTON_UPDATE";
  static constexpr std::string_view UI_CLICK_SKILL = "UI_CLICK_SKILL";
  static constexpr std::string_view UI_SKILL_START_CD = "UI_SKILL_START_CD";  // float: cooldown seconds
  static constexpr std::string_view UI_SKILL_CD_END = "UI_SKILL_CD_END";
  static constexpr std::string_view UI_BEAD_CD_UPDATE = "UI_BEAD_CD_UPDATE";  // UIBeadInfo
  static constexpr std::string_view MONSTER_DIE = "MONSTER_DIE";  // int: the dead monster's table identifier

  // Posted by the unlock unit for each newly reached unlock, "{0}" being the unlock's name.
  static constexpr std::string_view UNLOCK_EVENT_FORMAT = "UNLOCK_EVENT_{0}";
  static std::string UnlockEvent(std::string_view unlockName) { return "UNLOCK_EVENT_" + std::string(unlockName); }
};

// Argument of "TOPTEXT_SHOW": both texts already translated. The top text widget reaches it as
// its nested Style1Info.
struct UITopTextStyle1Info {
  std::string Name;
  std::string Describe;
};
// Absent fields keep their defaults.
void to_json(nlohmann::json& j, const UITopTextStyle1Info& info);
void from_json(const nlohmann::json& j, UITopTextStyle1Info& info);

// Argument of "UI_BEAD_CD_UPDATE" (ui/UIBeadInfo.h); the bead panel reaches it as its nested Info.
void to_json(nlohmann::json& j, const UIBeadInfo& info);
void from_json(const nlohmann::json& j, UIBeadInfo& info);

}  // namespace sw
