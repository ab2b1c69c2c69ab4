// The launching pieces in a real desert battle through the command line: each acts through its
// own bullet, the bullets show in the pools, and nothing warns or leaves a non-finite position.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "support/TestFolder.h"

namespace {

namespace fs = std::filesystem;

TEST(ThrowingPiecesScenarioTest, EachPieceLaunchesItsBulletInALevelWithoutAWarning) {
  sw::test::TempFolder dir("launchers");
  const fs::path trace = dir / "trace.jsonl";
  const std::string cmd = std::string("'") + SPINWARD_EXE +
                          "' --headless --start-level 3 --equip 7,9,15,17,18,20 --seed 3 --seconds 40 --data-dir '" +
                          (dir / "data").string() + "' --trace '" + trace.string() + "' 2>'" +
                          (dir / "stderr.txt").string() + "'";
  const int raw = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(raw));
  ASSERT_EQ(WEXITSTATUS(raw), 0);

  std::map<int, std::set<int>> fired;  // piece -> bullets it launched
  std::set<int> ready;
  std::set<int> pooled;
  int states = 0;
  std::ifstream in(trace);
  for (std::string text; std::getline(in, text);) {
    const nlohmann::json l = nlohmann::json::parse(text);
    const std::string kind = l["kind"];
    if (kind == "log") {
      const std::string level = l.value("level", "");
      EXPECT_TRUE(level != "warning" && level != "error") << text;
    } else if (kind == "equip") {
      if (l["act"] == "ready") ready.insert(l["id"].get<int>());
      if (l["act"] == "fire") fired[l["id"].get<int>()].insert(l["bullet"].get<int>());
    } else if (kind == "state") {
      ++states;
      if (l.contains("role")) {
        EXPECT_TRUE(std::isfinite(l["role"]["x"].get<double>()) && std::isfinite(l["role"]["y"].get<double>())) << text;
      }
      for (const nlohmann::json& p : l.value("pools", nlohmann::json::array())) {
        if (p["kind"] == "bullet") pooled.insert(p["id"].get<int>());
      }
    }
  }
  EXPECT_GT(states, 30);
  EXPECT_EQ(ready, (std::set<int>{7, 9, 15, 17, 18, 20}));
  // The ghost needs a combo of ten, which an idle role does not reach; its flight is shown by
  // the unit tests.
  const std::map<int, int> expected{{7, 1011}, {9, 1012}, {15, 1013}, {17, 1014}, {18, 1015}};
  for (const auto& [piece, bullet] : expected) {
    EXPECT_EQ(fired[piece], std::set<int>{bullet}) << "piece " << piece;
    EXPECT_TRUE(pooled.count(bullet)) << "bullet " << bullet;
  }
}

}  // namespace
