/*
 * Answers questions about the device: language, local time, screen size, safe area and network
 * state. The settings live in one process-wide state behind a mutex, and every getter and setter
 * that touches it takes the lock. Language and time use an override when one is set and otherwise
 * fall back to the environment and the system clock. Screen, safe area and network state are only
 * what the setters stored, or the defaults. SetScreen resets the safe area, so a custom one has to
 * be set after it.
 */
#include "platform/device/Device.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <string>

namespace sw {
namespace {

// The mutex guards all the other members. An empty languageOverride or clock means that no
// override is active.
struct DeviceState {
  std::mutex mutex;
  std::optional<SystemLanguage> languageOverride;
  std::function<int64_t()> clock;
  int screenWidth = 1080;
  int screenHeight = 1920;
  PixelRect safeArea{0, 0, 1080, 1920};
  bool offline = false;
};

DeviceState& State() {
  // A function-local static is built on first use, and the language makes that initialisation
  // thread-safe.
  static DeviceState state;
  return state;
}

struct CodeEntry {
  std::string_view code;
  SystemLanguage language;
};

// ISO 639-1, plus the older codes some systems still report (iw, in, and the
// separate Serbian, Croatian and Bosnian codes).
constexpr CodeEntry kCodes[] = {
    {"af", SystemLanguage::Afrikaans}, {"ar", SystemLanguage::Arabic},
    {"eu", SystemLanguage::Basque}, {"be", SystemLanguage::Belarusian},
    {"bg", SystemLanguage::Bulgarian}, {"ca", SystemLanguage::Catalan},
    {"zh", SystemLanguage::Chinese}, {"cs", SystemLanguage::Czech},
    {"da", SystemLanguage::Danish}, {"nl", SystemLanguage::Dutch},
    {"en", SystemLanguage::English}, {"et", SystemLanguage::Estonian},
    {"fo", SystemLanguage::Faroese}, {"fi", SystemLanguage::Finnish},
    {"fr", SystemLanguage::French}, {"de", SystemLanguage::German},
    {"el", SystemLanguage::Greek}, {"he", SystemLanguage::Hebrew},
    {"iw", SystemLanguage::Hebrew}, {"hu", SystemLanguage::Hungarian},
    {"is", SystemLanguage::Icelandic}, {"id", SystemLanguage::Indonesian},
    {"in", SystemLanguage::Indonesian}, {"it", SystemLanguage::Italian},
    {"ja", SystemLanguage::Japanese}, {"ko", SystemLanguage::Korean},
    {"lv", SystemLanguage::Latvian}, {"lt", SystemLanguage::Lithuanian},
    {"no", SystemLanguage::Norwegian}, {"nb", SystemLanguage::Norwegian},
    {"nn", SystemLanguage::Norwegian}, {"pl", SystemLanguage::Polish},
    {"pt", SystemLanguage::Portuguese}, {"ro", SystemLanguage::Romanian},
    {"ru", SystemLanguage::Russian}, {"sh", SystemLanguage::SerboCroatian},
    {"sr", SystemLanguage::SerboCroatian}, {"hr", SystemLanguage::SerboCroatian},
    {"bs", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak},
    {"sl", SystemLanguage::Slovenian}, {"es", SystemLanguage::Spanish},
    {"sv", SystemLanguage::Swedish}, {"th", SystemLanguage::Thai},
    {"tr", SystemLanguage::Turkish}, {"uk", SystemLanguage::Ukrainian},
    {"vi", SystemLanguage::Vietnamese},
};

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    // Only ASCII letters change. Unlike tolower, this does not depend on the current C locale.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// Expects lower-cased text, as capitals fail the test. An empty string passes, so the caller
// checks for that itself.
bool IsAlnum(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
  });
}

int64_t WallClock() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

// Normalises the tag, looks up its first part, then walks the remaining subtags. For "zh_Hant_CN"
// the tag becomes "zh-hant-cn": "zh" gives Chinese, "hant" sets byScript to traditional and "cn"
// sets byRegion to simplified, and the script wins.
std::optional<SystemLanguage> Device::LanguageFromCode(std::string_view code) {
  std::string tag = Lower(code);
  std::replace(tag.begin(), tag.end(), '_', '-');
  // rest and the views cut from it point into tag, so tag must not change from here on.
  std::string_view rest = tag;
  size_t dash = rest.find('-');
  // Without a dash the position is npos, and substr then takes the whole tag.
  std::string_view primary = rest.substr(0, dash);

  std::optional<SystemLanguage> language;
  for (const CodeEntry& entry : kCodes) {
    // The scan runs on after a match, which is harmless because each code is listed once.
    if (entry.code == primary) language = entry.language;
  }
  if (!language) return std::nullopt;

  // Chinese splits by script when the tag names one ("zh-Hant-CN" is
  // traditional), else by region.
  std::optional<SystemLanguage> byScript, byRegion;
  while (dash != std::string_view::npos) {
    rest = rest.substr(dash + 1);
    dash = rest.find('-');
    std::string_view subtag = rest.substr(0, dash);
    // Subtags are checked for every language, not just Chinese, so "en-" and "en--us" give none.
    // Well-formed but unknown ones, such as "us", are ignored.
    if (subtag.empty() || !IsAlnum(subtag)) return std::nullopt;
    if (subtag == "hans") byScript = SystemLanguage::ChineseSimplified;
    else if (subtag == "hant") byScript = SystemLanguage::ChineseTraditional;
    else if (subtag == "cn" || subtag == "sg" || subtag == "my") byRegion = SystemLanguage::ChineseSimplified;
    else if (subtag == "tw" || subtag == "hk" || subtag == "mo") byRegion = SystemLanguage::ChineseTraditional;
  }
  // A plain "zh", or one with an unlisted region, stays the general Chinese value.
  if (*language == SystemLanguage::Chinese) return byScript ? byScript : byRegion ? byRegion : language;
  return language;
}

std::optional<SystemLanguage> Device::LanguageFromLocale(std::string_view locale) {
  // "language[_territory][.codeset][@modifier]"
  locale = locale.substr(0, locale.find_first_of(".@"));
  if (locale.empty() || locale == "C" || locale == "POSIX") return SystemLanguage::English;
  return LanguageFromCode(locale);
}

std::string_view Device::LanguageName(SystemLanguage language) {
  std::string_view name = EnumName(language);
  // A value without a listed name is reported under the name of Unknown.
  return name.empty() ? EnumName(SystemLanguage::Unknown) : name;
}

SystemLanguage Device::Language() {
  {
    DeviceState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.languageOverride) return *s.languageOverride;
  }
  // This is the POSIX order of precedence. The first non-empty variable decides alone: an
  // unrecognised LC_ALL gives English even when LANG names a known language.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value && *value) return LanguageFromLocale(value).value_or(SystemLanguage::English);
  }
  return SystemLanguage::English;
}

void Device::SetLanguageOverride(std::optional<SystemLanguage> language) {
  DeviceState& s = State();
  std::lock_guard lock(s.mutex);
  s.languageOverride = language;
}

LocalTime Device::Now() {
  std::function<int64_t()> clock;
  {
    DeviceState& s = State();
    std::lock_guard lock(s.mutex);
    // The function is copied and then called outside the lock. A clock that itself calls Device
    // would otherwise deadlock, as std::mutex is not recursive.
    clock = s.clock;
  }
  return ToLocal(clock ? clock() : WallClock());
}

LocalTime Device::ToLocal(int64_t epochSeconds) {
  std::time_t t = static_cast<std::time_t>(epochSeconds);
  std::tm tm{};
  LocalTime out;
  out.epochSeconds = epochSeconds;
  // When the time cannot be converted, only epochSeconds is filled in and the other fields keep
  // their defaults.
  if (!localtime_r(&t, &tm)) return out;
  // tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1. The weekday is
  // passed on as it is, with 0 for Sunday.
  out.year = tm.tm_year + 1900;
  out.month = tm.tm_mon + 1;
  out.day = tm.tm_mday;
  out.hour = tm.tm_hour;
  out.minute = tm.tm_min;
  out.second = tm.tm_sec;
  out.weekday = tm.tm_wday;
  return out;
}

void Device::SetClockOverride(std::function<int64_t()> clock) {
  DeviceState& s = State();
  std::lock_guard lock(s.mutex);
  // Passing an empty function brings the wall clock back, since Now tests for one.
  s.clock = std::move(clock);
}

void Device::SetScreen(int width, int height) {
  DeviceState& s = State();
  std::lock_guard lock(s.mutex);
  // Negative sizes become 0, which also keeps the clamp ranges in SetSafeArea valid.
  s.screenWidth = std::max(width, 0);
  s.screenHeight = std::max(height, 0);
  s.safeArea = {0, 0, s.screenWidth, s.screenHeight};
}

void Device::SetSafeArea(PixelRect area) {
  DeviceState& s = State();
  std::lock_guard lock(s.mutex);
  int x0 = std::clamp(area.x, 0, s.screenWidth);
  int y0 = std::clamp(area.y, 0, s.screenHeight);
  // The right edge starts from the unclamped x, so the part off the screen is cut away: x = -10
  // with w = 100 gives x0 = 0, x1 = 90 and a width of 90. Using x0 as the lower bound keeps the
  // width from going negative.
  int x1 = std::clamp(area.x + std::max(area.w, 0), x0, s.screenWidth);
  int y1 = std::clamp(area.y + std::max(area.h, 0), y0, s.screenHeight);
  s.safeArea = {x0, y0, x1 - x0, y1 - y0};
}

int Device::ScreenWidth() {
  DeviceState& s = State();
  std::lock_guard lock(s.mutex);
  return s.screenWidth;
}

int Device::ScreenHeight() {
  DeviceState& s = State();
  std::lock_guard lock(s.mutex);
  return s.screenHeight;
}

PixelRect Device::SafeArea() {
  DeviceState& s = State();
  std::lock_guard lock(s.mutex);
  // The copy is made under the lock, so its four numbers belong to the same setting.
  return s.safeArea;
}

bool Device::InternetReachable() {
  DeviceState& s = State();
  std::lock_guard lock(s.mutex);
  // Reports the stored flag and does not probe the network, so it is true until SetOffline(true)
  // is called.
  return !s.offline;
}

void Device::SetOffline(bool offline) {
  DeviceState& s = State();
  std::lock_guard lock(s.mutex);
  s.offline = offline;
}

}  // namespace sw
