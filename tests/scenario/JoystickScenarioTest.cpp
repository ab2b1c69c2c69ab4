// The joystick and the skill button as a player uses them, through a script and the trace: a
// thumb drag in the hub, then the keys, with Escape still asking to quit; the space bar in battle.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/TestFolder.h"

namespace {

namespace fs = std::filesystem;

class JoystickScenarioTest : public ::testing::Test {
 protected:
  // Runs the game with the script's lines; returns the trace.
  std::vector<nlohmann::json> Run(const std::string& script, double seconds, const std::string& extra = "") {
    fs::path scriptFile = dir_ / "script.jsonl";
    std::ofstream(scriptFile) << script;
    fs::path trace = dir_ / "trace.jsonl";
    std::string cmd = std::string("'") + SPINWARD_EXE + "' --headless --seconds " + std::to_string(seconds) +
                      " --data-dir '" + (dir_ / "data").string() + "' --script '" + scriptFile.string() +
                      "' --trace '" + trace.string() + "' " + extra + " 2>'" + (dir_ / "stderr.txt").string() + "'";
    int raw = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << cmd;
    std::vector<nlohmann::json> lines;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
  }

  // The posts named `names`, as "NAME" or "NAME x y" with the direction rounded to two places;
  // repeats of the same direction in a row are kept once.
  static std::vector<std::string> Posts(const std::vector<nlohmann::json>& lines, const std::vector<std::string>& names) {
    std::vector<std::string> out;
    for (const auto& l : lines) {
      if (l["kind"] != "event") continue;
      const std::string name = l["name"];
      if (std::find(names.begin(), names.end(), name) == names.end()) continue;
      std::string text = name;
      if (l["arg"].is_array()) {
        char xy[32];
        std::snprintf(xy, sizeof xy, " %.2f %.2f", std::round(l["arg"][0].get<double>() * 100) / 100 + 0.0,
                      std::round(l["arg"][1].get<double>() * 100) / 100 + 0.0);
        text += xy;
      }
      if (out.empty() || out.back() != text || !l["arg"].is_array()) out.push_back(text);
    }
    return out;
  }

  sw::test::TempFolder folder_{"joystick"};
  const fs::path& dir_ = folder_.Path();
};

TEST_F(JoystickScenarioTest, AThumbThenTheKeysSteerInTheHubAndEscapeStillAsks) {
  // The hub shows from about 3 s. The stick's area is the lower part of the screen; its base
  // jumps under the thumb at (540, 1500), which pushes up, then right. Then D, W, release D, W.
  const std::string script =
      "{\"t\": 5.0, \"pointer\": \"down\", \"x\": 540, \"y\": 1500}\n"
      "{\"t\": 5.1, \"pointer\": \"move\", \"x\": 540, \"y\": 1350}\n"
      "{\"t\": 5.3, \"pointer\": \"move\", \"x\": 700, \"y\": 1500}\n"
      "{\"t\": 5.5, \"pointer\": \"up\", \"x\": 700, \"y\": 1500}\n"
      "{\"t\": 6.0, \"key\": \"down\", \"name\": \"D\"}\n"
      "{\"t\": 6.2, \"key\": \"down\", \"name\": \"W\"}\n"
      "{\"t\": 6.4, \"key\": \"up\", \"name\": \"D\"}\n"
      "{\"t\": 6.6, \"key\": \"up\", \"name\": \"W\"}\n"
      "{\"t\": 7.0, \"key\": \"down\", \"name\": \"Escape\"}\n";
  auto lines = Run(script, 7.5);
  const std::vector<std::string> expected{
      "M_JOY_BEGIN",         "M_JOY_DIRECTION 0.00 0.00", "M_JOY_DIRECTION 0.00 1.00",
      "M_JOY_DIRECTION 1.00 0.00", "M_JOY_DIRECTION 0.00 0.00", "M_JOY_END",
      "M_JOY_BEGIN",         "M_JOY_DIRECTION 1.00 0.00", "M_JOY_DIRECTION 0.71 0.71",
      "M_JOY_DIRECTION 0.00 1.00", "M_JOY_DIRECTION 0.00 0.00", "M_JOY_END"};
  EXPECT_EQ(Posts(lines, {"M_JOY_BEGIN", "M_JOY_DIRECTION", "M_JOY_END"}), expected);
  bool asked = false;
  for (const auto& l : lines) asked = asked || (l["kind"] == "ui" && l.value("open", "") == "QuitConfirm");
  EXPECT_TRUE(asked) << "Escape is the back key's own";
}

TEST_F(JoystickScenarioTest, TheSpaceBarPressesTheSkillButtonInBattle) {
  const std::string script =
      "{\"t\": 5.0, \"key\": \"down\", \"name\": \"Space\"}\n"
      "{\"t\": 5.1, \"key\": \"up\", \"name\": \"Space\"}\n";
  auto lines = Run(script, 5.5, "--start-scene BattleScene");
  EXPECT_EQ(Posts(lines, {"UI_CLICK_SKILL"}), std::vector<std::string>{"UI_CLICK_SKILL"});
}

}  // namespace
