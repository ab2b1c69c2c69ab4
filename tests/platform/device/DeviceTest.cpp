/*
 * Pins how Device maps language codes and locale names to SystemLanguage, picks a language from
 * the environment, converts epoch seconds to local time, and reports screen, safe area and
 * reachability. The mapping tests call static functions and need no setup. The environment tests
 * use a fixture that clears the variables first and puts them back, because setenv acts on the
 * whole process. A change of TZ is followed by tzset before the next conversion.
 */
#include "platform/device/Device.h"

#include <cstdlib>
#include <ctime>
#include <string>

#include <gtest/gtest.h>

namespace sw {
namespace {

using L = SystemLanguage;

TEST(DeviceTest, LanguageCodes) {
  struct Case {
    const char* code;
    std::optional<L> expected;
  };
  // Case does not matter, and both '-' and '_' separate the parts. For Chinese the script outranks
  // the region, so zh-Hant-CN is Traditional and zh-Hans-HK Simplified; a region that settles
  // neither, as in zh-US, leaves plain Chinese. Empty parts and stray punctuation reject the whole
  // code, even when it begins with a known language.
  const Case cases[] = {
      {"en", L::English}, {"en-US", L::English}, {"en_GB", L::English}, {"EN-us", L::English},
      {"zh", L::Chinese}, {"zh-Hans", L::ChineseSimplified}, {"zh-CN", L::ChineseSimplified},
      {"zh_CN", L::ChineseSimplified}, {"zh-SG", L::ChineseSimplified}, {"ZH-HANS-CN", L::ChineseSimplified},
      {"zh-Hant", L::ChineseTraditional}, {"zh-TW", L::ChineseTraditional}, {"zh-HK", L::ChineseTraditional},
      {"zh_MO", L::ChineseTraditional}, {"zh-Hant-CN", L::ChineseTraditional}, {"zh-Hans-HK", L::ChineseSimplified},
      {"zh-US", L::Chinese},
      {"ru", L::Russian}, {"es", L::Spanish}, {"es-419", L::Spanish}, {"pt", L::Portuguese},
      {"pt-BR", L::Portuguese}, {"de", L::German}, {"ja", L::Japanese}, {"fr", L::French},
      {"ko", L::Korean}, {"af", L::Afrikaans}, {"ar", L::Arabic}, {"eu", L::Basque},
      {"be", L::Belarusian}, {"bg", L::Bulgarian}, {"ca", L::Catalan}, {"cs", L::Czech},
      {"da", L::Danish}, {"nl", L::Dutch}, {"et", L::Estonian}, {"fo", L::Faroese},
      {"fi", L::Finnish}, {"el", L::Greek}, {"he", L::Hebrew}, {"iw", L::Hebrew},
      {"hu", L::Hungarian}, {"is", L::Icelandic}, {"id", L::Indonesian}, {"it", L::Italian},
      {"lv", L::Latvian}, {"lt", L::Lithuanian}, {"nb-NO", L::Norwegian}, {"no", L::Norwegian},
      {"pl", L::Polish}, {"ro", L::Romanian}, {"sr-Latn", L::SerboCroatian}, {"hr", L::SerboCroatian},
      {"sk", L::Slovak}, {"sl", L::Slovenian}, {"sv", L::Swedish}, {"th", L::Thai},
      {"tr", L::Turkish}, {"uk", L::Ukrainian}, {"vi", L::Vietnamese},
      {"", std::nullopt}, {"xx", std::nullopt}, {"eng", std::nullopt}, {"english", std::nullopt},
      {"en-", std::nullopt}, {"en--US", std::nullopt}, {"-en", std::nullopt}, {"en-U.S", std::nullopt},
      {"C", std::nullopt},
  };
  for (const Case& c : cases) {
    auto got = Device::LanguageFromCode(c.code);
    EXPECT_EQ(got, c.expected) << '"' << c.code << "\" gave "
                               << (got ? Device::LanguageName(*got) : std::string_view("nullopt"));
  }
}

TEST(DeviceTest, LocaleNamesAndEnumeratorNames) {
  // The encoding after the dot does not hinder the match: ru_RU.UTF-8 reads like ru_RU.
  EXPECT_EQ(Device::LanguageFromLocale("ru_RU.UTF-8"), L::Russian);
  EXPECT_EQ(Device::LanguageFromLocale("zh_TW.Big5"), L::ChineseTraditional);
  EXPECT_EQ(Device::LanguageFromLocale("sr_RS@latin"), L::SerboCroatian);
  // C, POSIX and an empty locale mean English here, although LanguageFromCode gives nullopt for
  // "C" and "".
  EXPECT_EQ(Device::LanguageFromLocale("C"), L::English);
  EXPECT_EQ(Device::LanguageFromLocale("C.UTF-8"), L::English);
  EXPECT_EQ(Device::LanguageFromLocale("POSIX"), L::English);
  EXPECT_EQ(Device::LanguageFromLocale(""), L::English);
  EXPECT_EQ(Device::LanguageFromLocale("xx_XX.UTF-8"), std::nullopt);

  EXPECT_EQ(Device::LanguageName(L::Afrikaans), "Afrikaans");
  EXPECT_EQ(Device::LanguageName(L::SerboCroatian), "SerboCroatian");
  EXPECT_EQ(Device::LanguageName(L::ChineseTraditional), "ChineseTraditional");
  EXPECT_EQ(Device::LanguageName(L::Unknown), "Unknown");
  // Pins the numbers themselves, so inserting an enumerator ahead of these two fails here.
  EXPECT_EQ(static_cast<int>(L::Vietnamese), 39);
  EXPECT_EQ(static_cast<int>(L::Unknown), 42);
}

// Saves and restores the locale variables and the override.
class DeviceEnvTest : public ::testing::Test {
 protected:
  // TearDown matches saved_ to this array by index, so both loops must walk it in the same order.
  static constexpr const char* kVars[] = {"LC_ALL", "LC_MESSAGES", "LANG", "TZ"};
  void SetUp() override {
    for (const char* var : kVars) {
      const char* value = std::getenv(var);
      // nullopt records that the variable was absent, which differs from set but empty. The text
      // is copied because the pointer from getenv may not survive the unsetenv below.
      saved_.emplace_back(value ? std::optional<std::string>(value) : std::nullopt);
      unsetenv(var);
    }
  }
  void TearDown() override {
    for (size_t i = 0; i < std::size(kVars); ++i) {
      if (saved_[i]) setenv(kVars[i], saved_[i]->c_str(), 1);
      else unsetenv(kVars[i]);
    }
    // The C library keeps the zone it last read; without this call, later tests could still
    // convert with this test's TZ.
    tzset();
  }
  std::vector<std::optional<std::string>> saved_;
  // Built before SetUp clears the variables, so the tests rely on the environment being read at
  // each call and not in the constructor.
  Device device;
};

TEST_F(DeviceEnvTest, LanguagePrecedence) {
  EXPECT_EQ(device.Language(), L::English);  // nothing set

  // The variables are set from weakest to strongest, LANG, LC_MESSAGES, LC_ALL, so each new one
  // must win over those already there.
  setenv("LANG", "de_DE.UTF-8", 1);
  EXPECT_EQ(device.Language(), L::German);
  setenv("LC_MESSAGES", "fr_FR.UTF-8", 1);
  EXPECT_EQ(device.Language(), L::French);
  setenv("LC_ALL", "ru_RU.UTF-8", 1);
  EXPECT_EQ(device.Language(), L::Russian);
  setenv("LC_ALL", "", 1);  // empty counts as unset
  EXPECT_EQ(device.Language(), L::French);
  // "C" is an answer and not an absence: the result is English, and LANG with its German is not
  // consulted.
  setenv("LC_MESSAGES", "C", 1);
  EXPECT_EQ(device.Language(), L::English);
  // An unknown language in the deciding variable also ends at English instead of falling through
  // to LANG.
  setenv("LC_MESSAGES", "xx_XX", 1);  // a language we do not know
  EXPECT_EQ(device.Language(), L::English);

  device.SetLanguageOverride(L::Japanese);
  EXPECT_EQ(device.Language(), L::Japanese);
  device.SetLanguageOverride(std::nullopt);
  EXPECT_EQ(device.Language(), L::English);
}

TEST_F(DeviceEnvTest, ClockOverrideDrivesLocalTime) {
  setenv("TZ", "UTC0", 1);
  tzset();
  int64_t now = 1700000000;  // Tuesday 14 November 2023, 22:13:20 UTC
  // The lambda holds now by reference, so assigning to now moves the clock without a new override.
  // The override is removed at the end of the test, before now goes out of scope.
  device.SetClockOverride([&now] { return now; });
  LocalTime t = device.Now();
  EXPECT_EQ(t.epochSeconds, now);
  EXPECT_EQ(t.year, 2023);
  EXPECT_EQ(t.month, 11);
  EXPECT_EQ(t.day, 14);
  EXPECT_EQ(t.hour, 22);
  EXPECT_EQ(t.minute, 13);
  EXPECT_EQ(t.second, 20);
  EXPECT_EQ(t.weekday, 2);

  // Two hours later is the next day, read through the same override.
  now += 2 * 3600;
  t = device.Now();
  EXPECT_EQ(t.day, 15);
  EXPECT_EQ(t.hour, 0);
  EXPECT_EQ(t.weekday, 3);

  // Local time follows the zone: nine hours east it is already morning of the 15th.
  setenv("TZ", "JST-9", 1);
  // A POSIX TZ offset counts hours west of UTC, so JST-9 lies nine hours east: 22:13 plus 9 hours
  // is 07:13 the next day.
  tzset();
  now = 1700000000;
  t = device.Now();
  EXPECT_EQ(t.day, 15);
  EXPECT_EQ(t.hour, 7);

  // Year end in local time, Saturday 31 December 2022 23:59:59 UTC.
  setenv("TZ", "UTC0", 1);
  tzset();
  t = Device::ToLocal(1672531199);
  EXPECT_EQ(t.year, 2022);
  EXPECT_EQ(t.month, 12);
  EXPECT_EQ(t.day, 31);
  EXPECT_EQ(t.weekday, 6);
  EXPECT_EQ(Device::ToLocal(1672531200).year, 2023);

  device.SetClockOverride(nullptr);
  int64_t wall = std::time(nullptr);
  // The two clock reads happen at different moments, hence the tolerance of 5 seconds.
  EXPECT_NEAR(static_cast<double>(device.Now().epochSeconds), static_cast<double>(wall), 5.0);
}

TEST(DeviceTest, ScreenSafeAreaAndReachability) {
  Device device;
  EXPECT_EQ(device.ScreenWidth(), 1080);
  EXPECT_EQ(device.ScreenHeight(), 1920);
  EXPECT_EQ(device.SafeArea(), (PixelRect{0, 0, 1080, 1920}));

  device.SetScreen(1170, 2532);
  EXPECT_EQ(device.SafeArea(), (PixelRect{0, 0, 1170, 2532}));
  device.SetSafeArea({0, 141, 1170, 2289});
  EXPECT_EQ(device.SafeArea(), (PixelRect{0, 141, 1170, 2289}));
  // Each edge is clamped by itself: left -10 becomes 0, right 1990 becomes 1170, and bottom 3100
  // becomes 2532, which leaves a height of 2532 - 100 = 2432.
  device.SetSafeArea({-10, 100, 2000, 3000});  // kept inside the screen
  EXPECT_EQ(device.SafeArea(), (PixelRect{0, 100, 1170, 2432}));
  device.SetScreen(1080, 1920);
  // A new screen size drops the old safe area altogether; clamping it instead would have kept y at
  // 100.
  EXPECT_EQ(device.SafeArea(), (PixelRect{0, 0, 1080, 1920}));

  EXPECT_TRUE(device.InternetReachable());
  device.SetOffline(true);
  EXPECT_FALSE(device.InternetReachable());
  device.SetOffline(false);
  EXPECT_TRUE(device.InternetReachable());
}

}  // namespace
}  // namespace sw
