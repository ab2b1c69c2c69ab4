// The settings building walked into through the command line: its panel in three scripts, the
// test screen it opens, and a language switch there, as the trace's state line reports them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "support/GameRun.h"
#include "support/GoldenImage.h"
#include "support/TestFolder.h"

namespace {

namespace fs = std::filesystem;

std::string Key(double t, const char* phase, const char* name) {
  return nlohmann::json{{"t", t}, {"key", phase}, {"name", name}}.dump() + "\n";
}

std::string Tap(double t, int x, int y) {
  return nlohmann::json{{"t", t}, {"pointer", "down"}, {"x", x}, {"y", y}}.dump() + "\n" +
         nlohmann::json{{"t", t + 0.05}, {"pointer", "up"}, {"x", x}, {"y", y}}.dump() + "\n";
}

// The hub shows from about 3 s; at 4 units a second the role walks left from (0, -6) into the
// settings building at (-2.5, -6.45) and its panel slides in. The camera then rests at its lowest
// (y -5), which puts the panel's language button at (290, 873), the test screen's Japanese item
// at (339, 973) and its close button at (539, 1458).
const std::string kWalkIn = Key(4.0, "down", "A") + Key(4.6, "up", "A");
const std::string kOpenTest = kWalkIn + Tap(5.6, 290, 873);

constexpr const char* kHub = "--seed 1 --start-scene MainScene";

struct Shot {
  const char* name;
  const char* lang;
  const std::string* script;
  double at;
};

void PrintTo(const Shot& shot, std::ostream* os) { *os << shot.name; }

class SettingsGoldenTest : public ::testing::TestWithParam<Shot> {};

TEST_P(SettingsGoldenTest, ScreenMatchesItsReference) {
  const Shot& s = GetParam();
  sw::test::TempFolder dir("settings");
  const fs::path shot = dir / (std::string(s.name) + ".png");
  sw::test::RunGameOk(dir,
                      std::string(kHub) + " --lang " + s.lang + " --seconds " + std::to_string(s.at + 0.05) +
                          " --screenshot '" + shot.string() + "' --screenshot-at " + std::to_string(s.at),
                      *s.script);
  EXPECT_TRUE(sw::test::MatchesGolden(shot, s.name));
}

INSTANTIATE_TEST_SUITE_P(Settings, SettingsGoldenTest,
                         ::testing::Values(Shot{"SettingsPanel", "en", &kWalkIn, 5.5},
                                           Shot{"SettingsPanelJa", "ja", &kWalkIn, 5.5},
                                           Shot{"SettingsPanelRu", "ru", &kWalkIn, 5.5},
                                           Shot{"SettingsTestScreenKo", "ko", &kOpenTest, 6.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsScenarioTest, TheLanguageButtonOpensTheTestScreenWhereALanguageIsChosenAndKept) {
  sw::test::TempFolder dir("settings");
  const std::string script = kOpenTest + Tap(6.5, 339, 973) + Tap(7.5, 539, 1458);
  // The state line once a second: before the tap, with the screen open, after the switch, closed.
  std::vector<nlohmann::json> states;
  for (const nlohmann::json& l : sw::test::RunGameOk(dir, std::string(kHub) + " --seconds 9", script)) {
    if (l["kind"] == "state" && l.value("active", "") == "MainScene") states.push_back(l);
  }
  auto at = [&](double t) {
    for (const auto& s : states) {
      if (s["t"].get<double>() >= t - 1e-6) return s;
    }
    return nlohmann::json();
  };
  EXPECT_EQ(at(5)["building"], "BuildSetting");
  EXPECT_TRUE(at(5)["screen"].is_null());
  EXPECT_EQ(at(5)["lang"], "en");
  EXPECT_EQ(at(6)["screen"], "Test");
  EXPECT_EQ(at(7)["lang"], "ja");
  EXPECT_EQ(at(7)["screen"], "Test");
  EXPECT_TRUE(at(8)["screen"].is_null()) << "closed";
  EXPECT_EQ(at(8)["lang"], "ja");
  std::ifstream prefs(dir / "data" / "prefs.json");
  const nlohmann::json stored = nlohmann::json::parse(prefs, nullptr, false);
  ASSERT_FALSE(stored.is_discarded());
  EXPECT_NE(stored.dump().find("TEST_LANGUAGE"), std::string::npos) << stored.dump();
}

}  // namespace
