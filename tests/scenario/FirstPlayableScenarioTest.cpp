// The first playable path through the command line: a thumb on the stick walks the role from the
// hub's start into the door, and in battle pushing up outruns the climbing walls while letting go
// drifts with them, the camera held inside its band throughout.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/GameRun.h"

namespace {


std::string Pointer(double t, const char* phase, int x, int y) {
  return nlohmann::json{{"t", t}, {"pointer", phase}, {"x", x}, {"y", y}}.dump() + "\n";
}

// A thumb pressed on the stick's rest place at `down`, pushed 200 px up, lifted at `up`.
std::string PushUp(double down, double up) {
  return Pointer(down, "down", 540, 1600) + Pointer(down + 0.05, "move", 540, 1500) +
         Pointer(down + 0.1, "move", 540, 1400) + Pointer(up, "up", 540, 1400);
}

std::vector<nlohmann::json> Play(const sw::test::TempFolder& dir, const std::string& args, const std::string& script) {
  return sw::test::RunGameOk(dir, "--seed 1 " + args, script);
}

TEST(FirstPlayableScenarioTest, AThumbWalksTheRoleFromTheHubIntoTheDoorAndTheBattle) {
  sw::test::TempFolder dir("door");
  // The hub shows from about 3.7 s; the role walks 4 units a second from y -6 to the door's mouth.
  std::vector<nlohmann::json> lines = Play(dir, "--seconds 11", PushUp(4.5, 9.0));
  double enteredAt = -1, switchedAt = -1, battleActiveAt = -1;
  double hubRoleY = -100;
  for (const nlohmann::json& l : lines) {
    if (l["kind"] == "event" && l["name"] == "BATTLE_ENTER" && enteredAt < 0) enteredAt = l["t"];
    if (l["kind"] == "scene" && l.value("stage", "") == "switch" && l.value("to", "") == "BattleScene") {
      switchedAt = l["t"];
    }
    if (l["kind"] == "scene" && l.value("op", "") == "active" && l.value("name", "") == "BattleScene") {
      battleActiveAt = l["t"];
    }
    if (l["kind"] == "state" && l.value("active", "") == "MainScene" && l.contains("role")) hubRoleY = l["role"]["y"];
    EXPECT_NE(l.value("level", ""), "error") << l.dump();
  }
  ASSERT_GT(enteredAt, 4.5) << "no BATTLE_ENTER after the thumb went down";
  EXPECT_LT(enteredAt, 9.0) << "the door is entered while the thumb still pushes";
  EXPECT_GE(switchedAt, enteredAt);
  EXPECT_NEAR(switchedAt, enteredAt, 0.1);
  EXPECT_GT(battleActiveAt, switchedAt);
  EXPECT_GT(hubRoleY, -6.0) << "the role walked up the hub before the switch";
}

TEST(FirstPlayableScenarioTest, PushingUpOutrunsTheWallsLettingGoDriftsWithThemAndTheCameraKeepsItsBand) {
  sw::test::TempFolder dir("climb");
  // The battle's level tip has gone by 5 s; the thumb pushes from 5 s to 7.5 s, then lets go.
  std::vector<nlohmann::json> lines = Play(dir, "--seconds 10.5 --start-scene BattleScene", PushUp(5.0, 7.5));
  std::vector<nlohmann::json> states;
  for (const nlohmann::json& l : lines) {
    if (l["kind"] == "state" && l.contains("role") && l.contains("camera")) states.push_back(l);
  }
  ASSERT_GE(states.size(), 6u);
  int pushed = 0, drifted = 0;
  for (size_t i = 1; i < states.size(); ++i) {
    const nlohmann::json& a = states[i - 1];
    const nlohmann::json& b = states[i];
    const double dt = b["t"].get<double>() - a["t"].get<double>();
    const double role = (b["role"]["y"].get<double>() - a["role"]["y"].get<double>()) / dt;
    const double walls = (b["arena"]["top"].get<double>() - a["arena"]["top"].get<double>()) / dt;
    ASSERT_GT(walls, 0.5) << "the walls climb at the map's speed";
    if (a["t"] >= 5.2 && b["t"] <= 7.5) {
      ++pushed;
      EXPECT_GT(role, walls + 2.0) << "at t " << b["t"] << ": pushing up adds the role's own speed";
    }
    if (a["t"] >= 7.6) {
      ++drifted;
      EXPECT_NEAR(role, walls, 0.02) << "at t " << b["t"] << ": a released stick drifts at wall speed";
    }
    const nlohmann::json& cam = b["camera"];
    EXPECT_GE(cam["y"].get<double>(), cam["min"].get<double>() - 1e-3) << b.dump();
    EXPECT_LE(cam["y"].get<double>(), cam["max"].get<double>() + 1e-3) << b.dump();
  }
  EXPECT_GE(pushed, 1);
  EXPECT_GE(drifted, 1);
}

}  // namespace
