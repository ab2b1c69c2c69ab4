// Steers the role's blade into the monsters gallery's guard until it dies, through the command
// line, and reads the trace.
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

std::string Key(double t, const char* phase) {
  return nlohmann::json{{"t", t}, {"key", phase}, {"name", "Up"}}.dump() + "\n";
}

TEST(MonsterGalleryScenarioTest, TheBladeWearsTheGuardDownAndItsStarsAreCollected) {
  sw::test::TempFolder dir("monsters");
  // Up to just below the guard (1102, life 4, two blades), then a nudge every two seconds: each
  // strike on its body knocks it away, and the next nudge brings the blade back to it.
  std::string script = Key(0.3, "down") + Key(1.1, "up");
  for (double t : {2.0, 4.0, 6.0}) script += Key(t, "down") + Key(t + 0.1, "up");
  fs::path scriptFile = dir.Write("keys.jsonl", script);
  fs::path trace = dir / "trace.jsonl";
  std::string cmd = std::string("'") + SPINWARD_EXE + "' --headless --seconds 9 --start-scene GalleryMonsters --data-dir '" +
                    (dir / "data").string() + "' --script '" + scriptFile.string() + "' --trace '" + trace.string() +
                    "' 2>'" + (dir / "stderr.txt").string() + "'";
  int raw = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << cmd;

  std::vector<int> created, died, dieEvents;
  int combosBeforeDeath = 0, starsAfterDeath = 0;
  double diedAt = -1;
  std::ifstream in(trace);
  for (std::string text; std::getline(in, text);) {
    nlohmann::json l = nlohmann::json::parse(text);
    if (l["kind"] == "monster") {
      if (l.contains("create")) created.push_back(l["create"]);
      if (l.contains("die")) {
        died.push_back(l["die"]);
        if (l["die"] == 1102) diedAt = l["t"];
      }
    }
    if (l["kind"] != "event") continue;
    if (l["name"] == "MONSTER_DIE") dieEvents.push_back(l["arg"]);
    if (l["name"] == "COMBO_ADD" && diedAt < 0) ++combosBeforeDeath;
    if (l["name"] == "STAR_NUMBER_UPDATE" && diedAt >= 0) ++starsAfterDeath;
  }
  EXPECT_EQ(created, (std::vector<int>{1102, 1202, 101}));
  EXPECT_EQ(died, std::vector<int>{1102});
  EXPECT_EQ(dieEvents, std::vector<int>{1102});
  EXPECT_GE(diedAt, 0);
  EXPECT_GE(combosBeforeDeath, 3) << "a strike on the guard's body each";
  EXPECT_GE(starsAfterDeath, 1) << "the guard's fragments reach the role";
}

}  // namespace
