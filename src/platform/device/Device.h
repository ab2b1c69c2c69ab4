#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "platform/core/EnumInfo.h"

namespace sw {

// Numbered as the platform numbers them; saved data and tables use these values.
enum class SystemLanguage {
  Afrikaans = 0, Arabic = 1, Basque = 2, Belarusian = 3, Bulgarian = 4, Catalan = 5, Chinese = 6,
  Czech = 7, Danish = 8, Dutch = 9, English = 10, Estonian = 11, Faroese = 12, Finnish = 13,
  French = 14, German = 15, Greek = 16, Hebrew = 17, Hungarian = 18, Icelandic = 19,
  Indonesian = 20, Italian = 21, Japanese = 22, Korean = 23, Latvian = 24, Lithuanian = 25,
  Norwegian = 26, Polish = 27, Portuguese = 28, Romanian = 29, Russian = 30, SerboCroatian = 31,
  Slovak = 32, Slovenian = 33, Spanish = 34, Swedish = 35, Thai = 36, Turkish = 37,
  Ukrainian = 38, Vietnamese = 39, ChineseSimplified = 40, ChineseTraditional = 41, Unknown = 42,
};

template <>
struct EnumInfo<SystemLanguage> {
  using E = SystemLanguage;
  static constexpr std::array entries{SW_ENUM_ENTRY(E, Afrikaans), SW_ENUM_ENTRY(E, Arabic), SW_ENUM_ENTRY(E, Basque),
                                      SW_ENUM_ENTRY(E, Belarusian), SW_ENUM_ENTRY(E, Bulgarian),
                                      SW_ENUM_ENTRY(E, Catalan), SW_ENUM_ENTRY(E, Chinese), SW_ENUM_ENTRY(E, Czech),
                                      SW_ENUM_ENTRY(E, Danish), SW_ENUM_ENTRY(E, Dutch), SW_ENUM_ENTRY(E, English),
                                      SW_ENUM_ENTRY(E, Estonian), SW_ENUM_ENTRY(E, Faroese), SW_ENUM_ENTRY(E, Finnish),
                                      SW_ENUM_ENTRY(E, French), SW_ENUM_ENTRY(E, German), SW_ENUM_ENTRY(E, Greek),
                                      SW_ENUM_ENTRY(E, Hebrew), SW_ENUM_ENTRY(E, Hungarian),
                                      SW_ENUM_ENTRY(E, Icelandic), SW_ENUM_ENTRY(E, Indonesian),
                                      SW_ENUM_ENTRY(E, Italian), SW_ENUM_ENTRY(E, Japanese), SW_ENUM_ENTRY(E, Korean),
                                      SW_ENUM_ENTRY(E, Latvian), SW_ENUM_ENTRY(E, Lithuanian),
                                      SW_ENUM_ENTRY(E, Norwegian), SW_ENUM_ENTRY(E, Polish),
                                      SW_ENUM_ENTRY(E, Portuguese), SW_ENUM_ENTRY(E, Romanian),
                                      SW_ENUM_ENTRY(E, Russian), SW_ENUM_ENTRY(E, SerboCroatian),
                                      SW_ENUM_ENTRY(E, Slovak), SW_ENUM_ENTRY(E, Slovenian), SW_ENUM_ENTRY(E, Spanish),
                                      SW_ENUM_ENTRY(E, Swedish), SW_ENUM_ENTRY(E, Thai), SW_ENUM_ENTRY(E, Turkish),
                                      SW_ENUM_ENTRY(E, Ukrainian), SW_ENUM_ENTRY(E, Vietnamese),
                                      SW_ENUM_ENTRY(E, ChineseSimplified), SW_ENUM_ENTRY(E, ChineseTraditional),
                                      SW_ENUM_ENTRY(E, Unknown)};
};

struct LocalTime {
  int year = 1970;
  int month = 1;    // 1..12
  int day = 1;      // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int weekday = 4;  // Sunday 0
  int64_t epochSeconds = 0;
};

struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const PixelRect&) const = default;
};

// Facts about the device the game runs on. Tests and the command line
// override what the machine would say.
class Device {
 public:
  // Language codes as BCP 47 tags or locale names: "en", "en-US", "pt_BR",
  // "zh-Hans", "zh-TW". Case-insensitive; '-' or '_' between parts. Unknown
  // codes give nullopt.
  static std::optional<SystemLanguage> LanguageFromCode(std::string_view code);
  // A POSIX locale such as "ru_RU.UTF-8"; "C", "POSIX" and "" are English.
  static std::optional<SystemLanguage> LanguageFromLocale(std::string_view locale);
  static std::string_view LanguageName(SystemLanguage language);

  // The override if set, else LC_ALL, LC_MESSAGES or LANG (the first one set
  // decides), else English.
  static SystemLanguage Language();
  static void SetLanguageOverride(std::optional<SystemLanguage> language);

  static LocalTime Now();
  // Local calendar fields of an epoch time, in the process time zone.
  static LocalTime ToLocal(int64_t epochSeconds);
  // Replaces the wall clock (epoch seconds); an empty function restores it.
  static void SetClockOverride(std::function<int64_t()> clock);

  // Set by the window layer. SetScreen makes the whole screen safe until
  // SetSafeArea says otherwise; the safe area is kept inside the screen.
  static void SetScreen(int width, int height);
  static void SetSafeArea(PixelRect area);
  static int ScreenWidth();
  static int ScreenHeight();
  static PixelRect SafeArea();

  static bool InternetReachable();
  static void SetOffline(bool offline);
};

}  // namespace sw
