// A desert level played with all 21 pieces owned at once, through the command line: 90 s of it
// (the fight, the idle role's fall and the hub after) write no warning or error, and every
// position the trace tells is a finite number.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "support/TestFolder.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Every "x" and "y" anywhere in `j` is a finite number: the trace writes a NaN or an infinity as
// null. Returns the number checked.
int ExpectFinitePositions(const json& j, const std::string& line) {
  int checked = 0;
  if (j.is_object()) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (it.key() == "x" || it.key() == "y") {
        ++checked;
        EXPECT_TRUE(it.value().is_number() && std::isfinite(it.value().get<double>())) << it.key() << " in " << line;
      } else {
        checked += ExpectFinitePositions(it.value(), line);
      }
    }
  } else if (j.is_array()) {
    for (const json& item : j) checked += ExpectFinitePositions(item, line);
  }
  return checked;
}

TEST(EveryPieceLevelScenarioTest, NinetySecondsWithAllPiecesWriteNoWarningAndNoNonFinitePosition) {
  sw::test::TempFolder dir("every-piece");
  const fs::path trace = dir / "trace.jsonl";
  std::string all;
  for (int id = 1; id <= 21; ++id) all += (id > 1 ? "," : "") + std::to_string(id);
  const std::string cmd = std::string("'") + SPINWARD_EXE + "' --headless --start-level 3 --equip " + all +
                          " --seed 3 --seconds 90 --data-dir '" + (dir / "data").string() + "' --trace '" +
                          trace.string() + "' 2>'" + (dir / "stderr.txt").string() + "'";
  const int raw = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(raw));
  ASSERT_EQ(WEXITSTATUS(raw), 0);

  int states = 0, positions = 0;
  double last = 0;
  std::set<int> ready, acted;
  std::ifstream in(trace);
  for (std::string text; std::getline(in, text);) {
    const json l = json::parse(text);
    last = l.value("t", last);
    positions += ExpectFinitePositions(l, text);
    const std::string kind = l["kind"];
    if (kind == "log") {
      const std::string level = l.value("level", "");
      EXPECT_TRUE(level != "warning" && level != "error") << text;
    } else if (kind == "state") {
      states += l.contains("role");
    } else if (kind == "equip") {
      (l["act"] == "ready" ? ready : acted).insert(l["id"].get<int>());
    }
  }
  EXPECT_GE(last, 89.0) << "the run lasts its 90 s";
  // The idle role rides the level for about a minute before it falls, then the hub shows.
  EXPECT_GE(states, 60) << "state lines with the role";
  EXPECT_GT(positions, states) << "the role's and the monsters' positions are all checked";
  std::set<int> every;
  for (int id = 1; id <= 21; ++id) every.insert(id);
  EXPECT_EQ(ready, every);
  EXPECT_GE(acted.size(), 10u) << "the pieces act in the fight";
}

}  // namespace
