#pragma once
#include "platform/core/EnumInfo.h"

// The screens the screen manager knows; the numbers are fixed.
enum class UIName : int {
  None = 0,
  Test = 1,
  QuitConfirm = 2,
  GameOver = 101,
};

template <>
struct sw::EnumInfo<UIName> {
  using E = UIName;
  static constexpr std::array entries{SW_ENUM_ENTRY(E, None), SW_ENUM_ENTRY(E, Test), SW_ENUM_ENTRY(E, QuitConfirm),
                                      SW_ENUM_ENTRY(E, GameOver)};
};
