// Every piece of equipment tried alone in the equipment gallery through the command line, most
// while a thumb steers the role round the course: the trace tells each act with the bullet it
// launches, the bullet's pool, the blows it deals, the piece's state and the attributes it holds,
// with no warning or error on the way.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/TestFolder.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct PieceRun {
  int status = -1;
  std::vector<json> lines;
  // Acts of the piece by name, in order.
  std::map<std::string, int> acts;
  std::vector<json> states;
  // Bullet ids named by the piece's acts, and the bullet pools that made at least one.
  std::set<int> launched, pooled;
  // Blows to monsters by anything but the blade: "by damage" -> count.
  std::map<std::string, int> hits;
};

// The thumb goes down on the stick and pushes up, left, down and right in turn, 1.5 s each.
std::string Steering() {
  std::string out = json{{"t", 1.0}, {"pointer", "down"}, {"x", 540}, {"y", 1600}}.dump() + "\n";
  const int moves[4][2] = {{540, 1450}, {380, 1600}, {540, 1750}, {700, 1600}};
  int i = 0;
  for (double t = 1.1; t < 38; t += 1.5, ++i) {
    out += json{{"t", t}, {"pointer", "move"}, {"x", moves[i % 4][0]}, {"y", moves[i % 4][1]}}.dump() + "\n";
  }
  return out + json{{"t", 38.5}, {"pointer", "up"}, {"x", 540}, {"y", 1600}}.dump() + "\n";
}

PieceRun TryPiece(const sw::test::TempFolder& dir, int id, bool steer) {
  const fs::path trace = dir / "trace.jsonl";
  std::string cmd = std::string("'") + SPINWARD_EXE + "' --headless --start-scene GalleryEquip --equip " +
                    std::to_string(id) + " --seed 3 --seconds 40 --data-dir '" + (dir / "data").string() +
                    "' --trace '" + trace.string() + "' 2>'" + (dir / "stderr.txt").string() + "'";
  if (steer) cmd += " --script '" + dir.Write("input.jsonl", Steering()).string() + "'";
  PieceRun run;
  const int raw = std::system(cmd.c_str());
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::ifstream in(trace);
  for (std::string text; std::getline(in, text);) {
    json line = json::parse(text);
    if (line["kind"] == "equip" && line["id"] == id) {
      ++run.acts[line["act"].get<std::string>()];
      if (line["bullet"] != 0) run.launched.insert(line["bullet"].get<int>());
    }
    if (line["kind"] == "state" && line.contains("attributes")) {
      for (const json& pool : line["pools"]) {
        if (pool["kind"] == "bullet" && pool["created"] > 0) run.pooled.insert(pool["id"].get<int>());
      }
      run.states.push_back(line);
    }
    if (line["kind"] == "monster" && line.contains("hit")) {
      ++run.hits[line["by"].get<std::string>() + " " + std::to_string(line["damage"].get<int>())];
    }
    run.lines.push_back(std::move(line));
  }
  return run;
}

// The piece's entry of a state line's "equipState".
json StateOf(const json& state, int id) {
  for (const json& piece : state["equipState"]) {
    if (piece["id"] == id) return piece;
  }
  return nullptr;
}

int Acts(const PieceRun& r, const char* act) { return r.acts.count(act) ? r.acts.at(act) : 0; }

struct Case {
  int id;
  const char* name;
  // Steered round the course, or left where it starts (its blade mows the grass beside it).
  bool steer;
  // Its act besides "ready" (null: none in the run), seen at least once.
  const char* act;
  // The one bullet its acts name, seen in the pools too; 0 when it launches none.
  int bullet;
  // A blow it deals to monsters ("Bullet 3": by a bullet, damage 3), seen at least once; null
  // when the run shows none.
  const char* hit;
  // Further checks of the acts, and of each state line against what the piece holds then.
  std::function<void(const PieceRun&)> check = nullptr;
};

void ExpectAttribute(const json& state, const char* name, double want) {
  EXPECT_NEAR(state["attributes"][name].get<double>(), want, 1e-4) << "at " << state["t"] << ": " << name;
}

// The blows the gallery's course gives: the bat's ball is not batted home on this course, the
// hammer breaks stones, the boomerang and the lightning ball's blows meet monsters still guarded
// after the blade's strike, the brick's landings fall short of the monsters, and the ghost waits
// for a combo of ten the course does not reach.
const Case kCases[] = {
    {1, "BaseballBat", true, "fire", 1006, nullptr},
    {2, "BoomMushroom", true, "fire", 1007, "Bullet 2"},
    {3, "BoomGourd", true, "fire", 1008, "Bullet 4"},
    {4, "Hammer", true, "fire", 1009, nullptr},
    {5, "Elephant", true, "strike", 0, "Role 3",
     [](const PieceRun& r) {
       EXPECT_GE(Acts(r, "strike"), 2) << "its nose struck monsters";
       EXPECT_LE(Acts(r, "strike"), Acts(r, "start"));
     }},
    {6, "Missile", true, "fire", 1010, "Bullet 3"},
    {7, "Lantern", true, "fire", 1011, "Bullet 1"},
    {8, "ReboundingSword", true, "bat", 1001, "Bullet 1",
     [](const PieceRun& r) { EXPECT_EQ(Acts(r, "bat"), Acts(r, "block")) << "every shot blocked is batted back"; }},
    {9, "Boomerang", true, "fire", 1012, nullptr},
    {10, "GoldRing", true, nullptr, 0, nullptr,
     [](const PieceRun& r) {
       for (const json& s : r.states) EXPECT_NEAR(s["pickRadius"].get<double>(), 2.5, 1e-4) << "at " << s["t"];
     }},
    {11, "CarrotStick", true, nullptr, 0, nullptr,
     [](const PieceRun& r) {
       for (const json& s : r.states) ExpectAttribute(s, "MoveDownSpeedAdd", 2);
       EXPECT_TRUE(StateOf(r.states.back(), 11)["active"].get<bool>());
     }},
    {12, "Brainworm", true, nullptr, 0, nullptr,
     [](const PieceRun& r) {
       // Slowed exactly while the combo shown is at its threshold or above.
       for (const json& s : r.states) {
         const bool high = s.value("combo", 0) >= 10;
         ExpectAttribute(s, "ComboTimeSlow", high ? 0.5 : 1);
         EXPECT_EQ(StateOf(s, 12)["active"].get<bool>(), high) << "at " << s["t"];
       }
     }},
    {13, "Cowboy", true, "start", 0, nullptr,
     [](const PieceRun& r) {
       EXPECT_GE(Acts(r, "end"), Acts(r, "start") - 1);
       int fast = 0;
       for (const json& s : r.states) {
         const bool active = StateOf(s, 13)["active"].get<bool>();
         fast += active;
         ExpectAttribute(s, "SpeedUpPecent", active ? 0.3 : 0);
       }
       EXPECT_GT(fast, 0);
     }},
    {14, "MountainBull", false, "drop", 0, nullptr,
     [](const PieceRun& r) {
       // Every charge reaches its grass and comes home, bar the last one at most.
       EXPECT_LE(Acts(r, "start") - Acts(r, "drop"), 1);
       EXPECT_LE(Acts(r, "start") - Acts(r, "end"), 1);
     }},
    {15, "LightningBall", true, "fire", 1013, nullptr,
     [](const PieceRun& r) { EXPECT_GE(Acts(r, "end"), Acts(r, "fire") - 1) << "each ball bursts, bar the last"; }},
    {16, "Mosquito", true, "drop", 0, nullptr,
     [](const PieceRun& r) {
       EXPECT_EQ(Acts(r, "drop"), Acts(r, "bite") / 5) << "a heart every five bites";
       EXPECT_TRUE(r.hits.empty()) << "a bite deals no damage";
       bool heartPool = false;
       for (const json& pool : r.states.back()["pools"]) heartPool |= pool["kind"] == "drop" && pool["id"] == 1003;
       EXPECT_TRUE(heartPool);
     }},
    {17, "CactusHelicopter", true, "fire", 1014, "Bullet 2"},
    {18, "SmallPistol", true, "fire", 1015, "Bullet 2",
     [](const PieceRun& r) { EXPECT_EQ(Acts(r, "start"), Acts(r, "fire")) << "every aim fires"; }},
    {19, "StarBurst", false, "strike", 0, "Bullet 3"},
    {20, "GhostTombstone", true, nullptr, 0, nullptr,
     [](const PieceRun& r) {
       EXPECT_EQ(Acts(r, "fire"), 0) << "no ghost below a combo of ten";
       for (const json& s : r.states) ASSERT_LT(s.value("combo", 0), 10) << "the course now reaches the ghost's combo: check its ghosts";
     }},
    {21, "Brick", true, "strike", 0, nullptr},
};

class EquipPiecesScenarioTest : public ::testing::TestWithParam<Case> {};

TEST_P(EquipPiecesScenarioTest, ThePieceActsAloneOnTheCourseWithoutAWarning) {
  const Case& c = GetParam();
  sw::test::TempFolder dir(std::string("equip-") + c.name);
  const PieceRun run = TryPiece(dir, c.id, c.steer);
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.acts.count("ready") ? run.acts.at("ready") : 0, 1);
  ASSERT_GE(run.states.size(), 30u);
  for (const json& s : run.states) {
    ASSERT_FALSE(StateOf(s, c.id).is_null()) << s.dump();
    EXPECT_TRUE(std::isfinite(s["role"]["x"].get<double>()) && std::isfinite(s["role"]["y"].get<double>()));
  }
  for (const json& line : run.lines) {
    if (line["kind"] != "log") continue;
    EXPECT_NE(line["level"], "warning") << line.dump();
    EXPECT_NE(line["level"], "error") << line.dump();
  }
  if (c.act) {
    EXPECT_GE(Acts(run, c.act), 1) << "it never did \"" << c.act << "\"";
  }
  EXPECT_EQ(run.launched, c.bullet ? std::set<int>{c.bullet} : std::set<int>{});
  if (c.bullet) {
    EXPECT_TRUE(run.pooled.count(c.bullet)) << "bullet " << c.bullet << " never pooled";
  }
  if (c.hit) {
    EXPECT_GE(run.hits.count(c.hit) ? run.hits.at(c.hit) : 0, 1) << "no blow \"" << c.hit << "\"";
  }
  if (c.check) c.check(run);
}

INSTANTIATE_TEST_SUITE_P(Pieces, EquipPiecesScenarioTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
