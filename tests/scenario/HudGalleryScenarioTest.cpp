// Drives the HUD gallery by keys and its ad button through the command line, as a player would,
// and reads what the HUD did in the trace.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/TestFolder.h"

namespace {

namespace fs = std::filesystem;

std::string Key(double t, const char* name) {
  return nlohmann::json{{"t", t}, {"key", "down"}, {"name", name}}.dump() + "\n" +
         nlohmann::json{{"t", t + 0.05}, {"key", "up"}, {"name", name}}.dump() + "\n";
}
std::string Tap(double t, int x, int y) {
  return nlohmann::json{{"t", t}, {"pointer", "down"}, {"x", x}, {"y", y}}.dump() + "\n" +
         nlohmann::json{{"t", t + 0.1}, {"pointer", "up"}, {"x", x}, {"y", y}}.dump() + "\n";
}

TEST(HudGalleryScenarioTest, KeysPostTheHudsEventsAndTheAdButtonPaysOnceAnAdIsWatched) {
  sw::test::TempFolder dir("hud");
  // Two fragments, a combo of two, then the ad button (design pixel (540, 770)) once the demo
  // service has an ad; the demo ad grants its reward after its countdown.
  std::string script = Key(0.5, "F") + Key(0.6, "F") + Key(0.7, "C") + Key(0.8, "C") + Tap(3.0, 540, 770);
  fs::path scriptFile = dir.Write("input.jsonl", script);
  fs::path trace = dir / "trace.jsonl";
  std::string cmd = std::string("'") + SPINWARD_EXE + "' --headless --seconds 10 --start-scene GalleryHud --ads demo --data-dir '" +
                    (dir / "data").string() + "' --script '" + scriptFile.string() + "' --trace '" + trace.string() +
                    "' 2>'" + (dir / "stderr.txt").string() + "'";
  int raw = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << cmd;

  int combos = 0, stars = 0;
  std::vector<std::string> analytics;
  int lastCombo = -1;
  std::ifstream in(trace);
  for (std::string text; std::getline(in, text);) {
    nlohmann::json l = nlohmann::json::parse(text);
    if (l["kind"] == "event" && l["name"] == "COMBO_ADD") ++combos;
    if (l["kind"] == "event" && l["name"] == "STAR_NUMBER_UPDATE") ++stars;
    if (l["kind"] == "analytics") {
      analytics.push_back(l["event"].get<std::string>() + " " + l["properties"].value("args", ""));
    }
    if (l["kind"] == "state" && l["t"].get<double>() < 2 && l.contains("combo")) lastCombo = l["combo"];
  }
  EXPECT_EQ(combos, 2);
  EXPECT_EQ(stars, 2);
  EXPECT_EQ(lastCombo, 2) << "the state line counts the running combo";
  EXPECT_EQ(analytics, (std::vector<std::string>{"ads_show gallery", "ads_show_result gallery_success"}));
}

}  // namespace
