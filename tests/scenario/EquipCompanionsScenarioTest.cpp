// The pieces without launchers of their own, each tried alone in the equipment gallery through the
// command line, most while a thumb steers the role round the course: the trace tells each act, the
// piece's state and the attributes it holds, with no warning or error on the way.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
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
    if (line["kind"] == "equip" && line["id"] == id) ++run.acts[line["act"].get<std::string>()];
    if (line["kind"] == "state" && line.contains("attributes")) run.states.push_back(line);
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

struct Case {
  int id;
  const char* name;
  // Steered round the course, or left where it starts (its blade mows the grass beside it).
  bool steer;
  // Checks the acts, and each state line against what the piece holds at that moment.
  std::function<void(const PieceRun&)> check;
};

void ExpectAttribute(const json& state, const char* name, double want) {
  EXPECT_NEAR(state["attributes"][name].get<double>(), want, 1e-4) << "at " << state["t"] << ": " << name;
}

const Case kCases[] = {
    {5, "Elephant", true,
     [](const PieceRun& r) {
       EXPECT_GE(r.acts.count("strike") ? r.acts.at("strike") : 0, 2) << "its nose struck monsters";
       EXPECT_LE(r.acts.at("strike"), r.acts.at("start"));
     }},
    {11, "CarrotStick", true,
     [](const PieceRun& r) {
       for (const json& s : r.states) ExpectAttribute(s, "MoveDownSpeedAdd", 2);
       EXPECT_TRUE(StateOf(r.states.back(), 11)["active"].get<bool>());
     }},
    {12, "Brainworm", true,
     [](const PieceRun& r) {
       // Slowed exactly while the combo shown is at its threshold or above.
       for (const json& s : r.states) {
         const bool high = s.value("combo", 0) >= 10;
         ExpectAttribute(s, "ComboTimeSlow", high ? 0.5 : 1);
         EXPECT_EQ(StateOf(s, 12)["active"].get<bool>(), high) << "at " << s["t"];
       }
     }},
    {13, "Cowboy", true,
     [](const PieceRun& r) {
       ASSERT_GE(r.acts.count("start") ? r.acts.at("start") : 0, 1) << "a kill put the hat on";
       EXPECT_GE(r.acts.at("end"), r.acts.at("start") - 1);
       int fast = 0;
       for (const json& s : r.states) {
         const bool active = StateOf(s, 13)["active"].get<bool>();
         fast += active;
         ExpectAttribute(s, "SpeedUpPecent", active ? 0.3 : 0);
       }
       EXPECT_GT(fast, 0);
     }},
    {14, "MountainBull", false,
     [](const PieceRun& r) {
       ASSERT_GE(r.acts.count("drop") ? r.acts.at("drop") : 0, 1) << "the bull reached a grass";
       // Every charge reaches its grass and comes home, bar the last one at most.
       EXPECT_LE(r.acts.at("start") - r.acts.at("drop"), 1);
       EXPECT_LE(r.acts.at("start") - r.acts.at("end"), 1);
     }},
    {16, "Mosquito", true,
     [](const PieceRun& r) {
       const int bites = r.acts.count("bite") ? r.acts.at("bite") : 0;
       const int hearts = r.acts.count("drop") ? r.acts.at("drop") : 0;
       ASSERT_GE(hearts, 1);
       EXPECT_EQ(hearts, bites / 5) << "a heart every five bites";
       bool heartPool = false;
       for (const json& pool : r.states.back()["pools"]) heartPool |= pool["kind"] == "drop" && pool["id"] == 1003;
       EXPECT_TRUE(heartPool);
     }},
};

class EquipCompanionsScenarioTest : public ::testing::TestWithParam<Case> {};

TEST_P(EquipCompanionsScenarioTest, ThePieceActsAloneOnTheCourseWithoutAWarning) {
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
  c.check(run);
}

INSTANTIATE_TEST_SUITE_P(Pieces, EquipCompanionsScenarioTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
