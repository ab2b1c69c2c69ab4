#pragma once
#include <string>
#include <string_view>

#include "platform/device/Device.h"
#include "shell/ZKString.h"
#include "userdata/GUserBase.h"

// The language of every text for this run, chosen once at load from the device's language.
class GUserLanguage : public GUserBase {
 public:
  std::string DataKey() const override { return ""; }
  std::string DataValue() override { return ""; }
  void InitData() override;
  const char* UnitName() const override { return "language"; }

  // Device language mapped (every Chinese to ChineseSimplified) when the game offers it,
  // else English.
  void InitLanguage();
  static sw::SystemLanguage ChooseLanguage(sw::SystemLanguage device);

  sw::SystemLanguage AppLanguage() const { return _appLanguage; }
  // The empty string when the table has no such text.
  const std::string& Text(std::string_view key) const;
  template <class... A>
  std::string Text(std::string_view key, const A&... args) const {
    return ZKString::Format(Text(key), args...);
  }
  // Switches the language, stores it under "TEST_LANGUAGE" (read back by nothing) and posts
  // "LANGUAGE_CHANGE".
  void TestSetLanguage(sw::SystemLanguage lan);

 private:
  sw::SystemLanguage _appLanguage = sw::SystemLanguage::English;
};
