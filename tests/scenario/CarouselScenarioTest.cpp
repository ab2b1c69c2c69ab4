// The role hall at level 3, where the second role is open: a player walks in, steps to it and
// equips it. The change is announced, saved under "UD_ROLE" within the second, and the role
// carries one point of life less.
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

std::string Key(double t, const char* phase, const char* name) {
  return nlohmann::json{{"t", t}, {"key", phase}, {"name", name}}.dump() + "\n";
}

std::string Tap(double t, int x, int y) {
  return nlohmann::json{{"t", t}, {"pointer", "down"}, {"x", x}, {"y", y}}.dump() + "\n" +
         nlohmann::json{{"t", t + 0.05}, {"pointer", "up"}, {"x", x}, {"y", y}}.dump() + "\n";
}

TEST(CarouselScenarioTest, StepsToTheOpenSecondRoleAndEquipsItSavedWithLessLife) {
  sw::test::TempFolder dir("carousel");
  // Up from the start at (0, -6) and left into the role hall at (-2.5, -0.25); the camera then
  // sits on the role, which puts the panel's right arrow at (556, 705) and its equip button at
  // (350, 845) on the design screen.
  const std::string script = Key(4.0, "down", "W") + Key(4.95, "down", "A") + Key(5.83, "up", "W") +
                             Key(5.83, "up", "A") + Tap(6.6, 556, 705) + Tap(7.2, 350, 845);
  fs::path scriptFile = dir.Write("script.jsonl", script);
  fs::path trace = dir / "trace.jsonl";
  const std::string cmd = std::string("'") + SPINWARD_EXE +
                          "' --headless --seed 1 --seconds 9 --start-level 3 --start-scene MainScene --data-dir '" +
                          (dir / "data").string() + "' --script '" + scriptFile.string() + "' --trace '" +
                          trace.string() + "' 2>'" + (dir / "stderr.txt").string() + "'";
  const int raw = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << cmd;

  double changedAt = -1, savedAt = -1;
  std::vector<std::string> banners;
  nlohmann::json before, after;
  std::ifstream in(trace);
  for (std::string text; std::getline(in, text);) {
    const nlohmann::json l = nlohmann::json::parse(text);
    const std::string name = l.value("name", "");
    if (l["kind"] == "event" && name == "ROLE_CHANGE" && changedAt < 0) changedAt = l["t"];
    if (l["kind"] == "event" && name == "TOPTEXT_SHOW") banners.push_back(l["arg"]["Name"]);
    if (l["kind"] == "save" && changedAt >= 0 && savedAt < 0) {
      for (const auto& key : l["keys"]) {
        if (key == "UD_ROLE") savedAt = l["t"];
      }
    }
    if (l["kind"] == "state" && l.value("active", "") == "MainScene" && l.contains("role")) {
      if (changedAt < 0) before = l;
      after = l;
    }
  }
  ASSERT_GE(changedAt, 0) << "equip posts the change";
  EXPECT_GE(savedAt, changedAt);
  EXPECT_LE(savedAt, changedAt + 1.1) << "the once-a-second save writes it";
  EXPECT_EQ(banners, (std::vector<std::string>{"Spinner", "Dasher"})) << "the shown entry, then the step";

  ASSERT_FALSE(before.is_null());
  EXPECT_EQ(before["building"], "BuildRole");
  EXPECT_EQ(before["roleId"], 1);
  EXPECT_EQ(before["role"]["hpMax"], 5);
  EXPECT_EQ(before["role"]["hp"], 5);
  EXPECT_EQ(after["roleId"], 2);
  EXPECT_EQ(after["weaponId"], 1);
  EXPECT_EQ(after["weapon"], 1);
  EXPECT_EQ(after["role"]["hpMax"], 4) << "the second role has a life less";
  EXPECT_EQ(after["role"]["hp"], 4);
  EXPECT_EQ(after["building"], "BuildRole") << "the model changed under the role where it stood";
}

}  // namespace
