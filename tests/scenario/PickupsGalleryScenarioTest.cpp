// The pickups gallery through the command line: the role is steered through the fountains, the
// turret's fans meet the blade, and the trace tells what was collected, struck and batted back.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "support/TestFolder.h"

namespace {

namespace fs = std::filesystem;

struct GalleryRun {
  int status = -1;
  std::vector<nlohmann::json> lines;
  std::string stderrText;
};

// A headless run of the gallery with `args`; `script` (JSON lines) is the timed input when given.
GalleryRun RunGallery(const sw::test::TempFolder& dir, const std::string& args, const std::string& script = {}) {
  fs::path trace = dir / "trace.jsonl";
  fs::path err = dir / "stderr.txt";
  std::string cmd = std::string("'") + SPINWARD_EXE + "' --headless --start-scene GalleryPickups --seed 7 " + args +
                    " --data-dir '" + (dir / "data").string() + "' --trace '" + trace.string() + "'";
  if (!script.empty()) cmd += " --script '" + dir.Write("input.jsonl", script).string() + "'";
  cmd += " 2>'" + err.string() + "'";
  GalleryRun run;
  const int raw = std::system(cmd.c_str());
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::ifstream in(trace);
  for (std::string text; std::getline(in, text);) run.lines.push_back(nlohmann::json::parse(text));
  std::ifstream e(err);
  run.stderrText.assign(std::istreambuf_iterator<char>(e), std::istreambuf_iterator<char>());
  return run;
}

std::vector<double> TimesOf(const GalleryRun& run, const char* kind, const char* event) {
  std::vector<double> out;
  for (const nlohmann::json& l : run.lines) {
    if (l["kind"] == kind && l.value("event", "") == event) out.push_back(l["t"].get<double>());
  }
  return out;
}

// The rebounding sword bats a shot back at most once per its Time (3 s in the equipment table);
// the star burst strikes everything of type Monster within its radius every tenth fragment.
struct EquipCase {
  const char* equip;
  bool turretHit;   // its own shots come back at the turret
  bool dummiesHit;  // the burst reaches the dummies
};

void PrintTo(const EquipCase& c, std::ostream* os) { *os << "--equip '" << c.equip << "'"; }

class PickupsGalleryEquipTest : public ::testing::TestWithParam<EquipCase> {};

TEST_P(PickupsGalleryEquipTest, TheTurretAndTheDummiesTakeOnlyWhatTheEquipmentDeals) {
  const EquipCase& c = GetParam();
  sw::test::TempFolder dir("pickupsequip");
  const std::string equip = *c.equip ? std::string(" --equip ") + c.equip : std::string();
  GalleryRun run = RunGallery(dir, "--seconds 14" + equip);
  ASSERT_EQ(run.status, 0) << run.stderrText;

  const std::vector<double> turret = TimesOf(run, "gallery", "turret hit");
  if (c.turretHit) {
    ASSERT_GE(turret.size(), 2u) << "the sword sent shots back";
    EXPECT_GE(turret.front(), 3.0) << "not before the sword's Time has passed";
    for (size_t i = 1; i < turret.size(); ++i) EXPECT_GE(turret[i] - turret[i - 1], 3.0 - 0.05) << "hit " << i;
    for (const nlohmann::json& l : run.lines) {
      if (l["kind"] == "gallery") {
        EXPECT_EQ(l["by"], "Bullet") << l.dump();
      }
    }
  } else {
    EXPECT_TRUE(turret.empty()) << "the turret took " << turret.size() << " blows";
  }

  // The pieces the run starts with are on the gallery's role, in the order named.
  nlohmann::json equips = nlohmann::json::array();
  for (const char* at = c.equip; *at;) {
    char* end = nullptr;
    equips.push_back(std::strtol(at, &end, 10));
    at = *end == ',' ? end + 1 : end;
  }
  bool sawRole = false;
  for (const nlohmann::json& l : run.lines) {
    if (l["kind"] != "state" || !l.contains("role")) continue;
    sawRole = true;
    EXPECT_EQ(l["equips"], equips) << l.dump();
  }
  EXPECT_TRUE(sawRole);

  int dummyHits = 0;
  for (const nlohmann::json& l : run.lines) {
    if (l["kind"] == "actor" && l["name"].get<std::string>().rfind("Dummy", 0) == 0) {
      ++dummyHits;
      EXPECT_EQ(l["event"], "hit") << "a dummy never falls: " << l.dump();
    }
    EXPECT_NE(l.value("level", ""), "error") << l.dump();
  }
  if (c.dummiesHit) {
    EXPECT_GE(dummyHits, 3) << "a burst strikes all three";
    EXPECT_EQ(dummyHits % 3, 0) << "each burst strikes every dummy once";
  } else {
    EXPECT_EQ(dummyHits, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Pickups, PickupsGalleryEquipTest,
                         ::testing::Values(EquipCase{"", false, false}, EquipCase{"8", true, false},
                                           EquipCase{"19", false, true}, EquipCase{"8,10,19", true, true}));

std::string Key(double t, const char* phase, const char* name) {
  return nlohmann::json{{"t", t}, {"key", phase}, {"name", name}}.dump() + "\n";
}

TEST(PickupsGalleryScenarioTest, SteeredThroughTheFountainsTheRoleCollectsEveryKindAndEachBeadRunsItsTime) {
  sw::test::TempFolder dir("pickupssteer");
  // Up and left towards the fountain beside the role, then right past its start and back down.
  std::string script = Key(5.0, "down", "W") + Key(5.8, "up", "W") + Key(5.8, "down", "A") + Key(6.8, "up", "A") +
                       Key(8.0, "down", "D") + Key(9.8, "up", "D") + Key(10.0, "down", "S") + Key(10.8, "up", "S");
  GalleryRun run = RunGallery(dir, "--seconds 18", script);
  ASSERT_EQ(run.status, 0) << run.stderrText;

  int stars = 0, life = 0;
  std::vector<nlohmann::json> started;  // the bead records, in order
  std::vector<nlohmann::json> states;
  for (const nlohmann::json& l : run.lines) {
    EXPECT_NE(l.value("level", ""), "error") << l.dump();
    if (l["kind"] == "event" && l["name"] == "STAR_NUMBER_UPDATE") ++stars;
    if (l["kind"] == "event" && l["name"] == "HP_NUMBER_UPDATE") ++life;
    if (l["kind"] == "event" && l["name"] == "UI_BEAD_CD_UPDATE") started.push_back(l["arg"]);
    if (l["kind"] == "state" && l.contains("role")) states.push_back(l);
  }
  EXPECT_GT(stars, 20) << "fragments by the feet, beside, from afar";
  EXPECT_GT(life, 2) << "hearts, and the turret's shots";
  // Each bead of the fountain once, in its order, posted as it starts with its whole time ahead.
  ASSERT_EQ(started.size(), 5u);
  const int order[] = {1, 5, 3, 4, 2};
  for (size_t i = 0; i < started.size(); ++i) {
    EXPECT_EQ(started[i]["ID"], order[i]);
    EXPECT_EQ(started[i]["CDCurrent"], 0.0);
    EXPECT_EQ(started[i]["CD"], order[i] == 5 ? 10.0 : 8.0) << "the bead table's Time";
  }

  ASSERT_GE(states.size(), 16u);
  bool moved = false, grown = false, combined = false;
  for (const nlohmann::json& s : states) {
    moved = moved || s["role"]["x"] != 0.0;
    bool blade = false, bigger = false, smaller = false;
    for (const nlohmann::json& b : s["beads"]) {
      blade = blade || b["id"] == 5;
      bigger = bigger || b["id"] == 1;
      smaller = smaller || b["id"] == 2;
      EXPECT_GT(b["left"].get<double>(), 0) << s.dump();
    }
    EXPECT_EQ(s["weapon"], blade ? 9001 : 1) << "the bead blade only while bead 5 runs, at t " << s["t"];
    const double scale = s["beadAttr"]["RoleScale"];
    if (bigger && !smaller) {
      grown = true;
      EXPECT_NEAR(scale, 1.5, 1e-4);
    }
    if (bigger && smaller) {
      combined = true;
      EXPECT_NEAR(scale, 1.5 * 0.7, 1e-4) << "both sizes multiply";
    }
  }
  EXPECT_TRUE(moved) << "the script steered the role";
  EXPECT_TRUE(grown);
  EXPECT_TRUE(combined);
  const nlohmann::json& last = states.back();
  EXPECT_EQ(last["beads"], nlohmann::json::array()) << "every bead has run out by " << last["t"];
  EXPECT_EQ(last["beadAttr"], (nlohmann::json{{"RoleScale", 1.0}, {"RoleSpeedUp", 1.0}, {"WpeaponSpeedUp", 1.0}}));
  EXPECT_GT(last["fragments"].get<int>(), 20);
}

TEST(PickupsGalleryScenarioTest, AnUnknownPieceOfEquipmentStopsTheRunAsABadArgument) {
  sw::test::TempFolder dir("pickupsbad");
  GalleryRun run = RunGallery(dir, "--seconds 1 --equip 8,99");
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.stderrText.find("99"), std::string::npos) << run.stderrText;
}

}  // namespace
