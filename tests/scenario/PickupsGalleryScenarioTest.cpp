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

TEST(PickupsGalleryScenarioTest, AnUnknownPieceOfEquipmentStopsTheRunAsABadArgument) {
  sw::test::TempFolder dir("pickupsbad");
  GalleryRun run = RunGallery(dir, "--seconds 1 --equip 8,99");
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.stderrText.find("99"), std::string::npos) << run.stderrText;
}

}  // namespace
