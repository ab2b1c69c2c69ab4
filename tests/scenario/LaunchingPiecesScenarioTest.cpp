// The launching pieces in a real battle through the command line: each piece writes its acts as
// "equip" lines, its bullets fill their pools, and nothing warns.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/TestFolder.h"

namespace {

namespace fs = std::filesystem;

TEST(LaunchingPiecesScenario, EachPieceActsInADesertBattleAndItsBulletsArePooled) {
  sw::test::TempFolder dir("launchers");
  const fs::path trace = dir / "trace.jsonl";
  const fs::path err = dir / "stderr.txt";
  // The paths stand in single quotes so the shell keeps a folder name with spaces as one argument.
  const std::string cmd = std::string("'") + SPINWARD_EXE +
                          "' --headless --start-level 3 --equip 1,2,3,4,6,21 --seed 3 --seconds 45 --data-dir '" +
                          (dir / "data").string() + "' --trace '" + trace.string() + "' 2>'" + err.string() + "'";
  const int raw = std::system(cmd.c_str());
  // The raw value is a wait status, so its exit code means something only once the process is
  // known to have ended by itself.
  ASSERT_TRUE(WIFEXITED(raw));
  // Read before the exit code is asserted, so a failed run shows what the game wrote to stderr.
  std::ifstream errors(err);
  const std::string errText((std::istreambuf_iterator<char>(errors)), std::istreambuf_iterator<char>());
  ASSERT_EQ(WEXITSTATUS(raw), 0) << errText;

  // Acts by piece id, and the most each bullet pool ever made.
  std::map<int, std::vector<std::string>> acts;
  std::map<int, int> made;
  std::ifstream in(trace);
  for (std::string text; std::getline(in, text);) {
    const nlohmann::json line = nlohmann::json::parse(text);
    const std::string kind = line.value("kind", "");
    if (kind == "log") {
      EXPECT_NE(line.value("level", ""), "warning") << text;
      EXPECT_NE(line.value("level", ""), "error") << text;
    } else if (kind == "equip") {
      // Act and bullet id are joined into one string, such as "fire 1006"; an act with bullet 0
      // ends in " 0".
      acts[line["id"].get<int>()].push_back(line["act"].get<std::string>() + " " + std::to_string(line["bullet"].get<int>()));
    } else if (kind == "state" && line.contains("pools")) {
      for (const nlohmann::json& pool : line["pools"]) {
        // A pool's first sighting starts from the 0 that the map inserts, and a later, lower count
        // can't erase the peak.
        if (pool.value("kind", "") == "bullet") made[pool["id"].get<int>()] = std::max(made[pool["id"].get<int>()], pool["created"].get<int>());
      }
    }
  }
  struct Piece {
    int id;
    const char* act;  // its one act besides "ready"
  };
  for (const Piece& p : {Piece{1, "fire 1006"}, Piece{2, "fire 1007"}, Piece{3, "fire 1008"}, Piece{4, "fire 1009"},
                         Piece{6, "fire 1010"}, Piece{21, "strike 0"}}) {
    // A piece with no lines gets an empty list here, which the assertion stops on before front()
    // would read it.
    const std::vector<std::string>& list = acts[p.id];
    ASSERT_FALSE(list.empty()) << "piece " << p.id;
    EXPECT_EQ(list.front(), "ready 0") << "piece " << p.id;
    EXPECT_GE(list.size(), 2u) << "piece " << p.id << " never acted";
    // Starts past the opening "ready 0", so a second "ready" or a different bullet id fails too.
    for (size_t i = 1; i < list.size(); ++i) EXPECT_EQ(list[i], p.act) << "piece " << p.id;
  }
  // Piece 21 strikes with bullet 0, so it has no pool to look for.
  for (int bullet : {1006, 1007, 1008, 1009, 1010}) EXPECT_GT(made[bullet], 0) << "bullet " << bullet;
}

}  // namespace
