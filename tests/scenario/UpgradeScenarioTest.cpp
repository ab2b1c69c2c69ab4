// A free weapon enhancement through the hub, as a player takes it: the role walks into the
// upgrade shrine, the enhancement's free button is tapped, the ball rises, waits and flies into
// the blade, and the role walks through the door into a battle where the blade's blows spend the
// enhanced charges.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/GameRun.h"
#include "support/TestFolder.h"

namespace {

std::string Key(double t, const char* phase, const char* name) {
  return nlohmann::json{{"t", t}, {"key", phase}, {"name", name}}.dump() + "\n";
}

std::string Pointer(double t, const char* phase, int x, int y) {
  return nlohmann::json{{"t", t}, {"pointer", phase}, {"x", x}, {"y", y}}.dump() + "\n";
}

TEST(UpgradeScenarioTest, AFreeEnhancementFliesTheBallIntoTheBladeAndTheBattleSpendsItsCharges) {
  sw::test::TempFolder dir("upgrade");
  // The hub shows from about 3 s. Up the middle path to y 3, right into the shrine at (2.5, 2.75);
  // the camera then sits at its top (y 2), which puts the enhancement's Free at (829, 616) (life
  // is full, so the refill stays shut). Once the ball is home, left and up through the door.
  const std::string script = Key(4.0, "down", "W") + Key(6.25, "up", "W") + Key(6.3, "down", "D") +
                             Key(6.92, "up", "D") + Pointer(7.5, "down", 829, 616) + Pointer(7.55, "up", 829, 616) +
                             Key(11.0, "down", "A") + Key(11.63, "up", "A") + Key(11.7, "down", "W") +
                             Key(12.6, "up", "W");
  const std::vector<nlohmann::json> lines =
      sw::test::RunGameOk(dir, "--seed 1 --seconds 30 --start-scene MainScene", script);

  std::vector<std::string> ball;  // the ball's states in order
  std::vector<double> ballAt;
  double enteredAt = -1;
  nlohmann::json lastHub;
  std::vector<nlohmann::json> battle;
  for (const nlohmann::json& l : lines) {
    if (l["kind"] == "upgrade" && l["event"] == "ball") {
      ball.push_back(l["state"]);
      ballAt.push_back(l["t"]);
    }
    if (l["kind"] == "event" && l.value("name", "") == "BATTLE_ENTER") enteredAt = l["t"];
    if (l["kind"] != "state") continue;
    if (l.value("active", "") == "MainScene") lastHub = l;
    if (l.value("active", "") == "BattleScene") battle.push_back(l);
  }
  ASSERT_EQ(ball, (std::vector<std::string>{"MoveUp", "Wait", "Follow", "None"}));
  EXPECT_NEAR(ballAt[1] - ballAt[0], 1, 0.05) << "the rise";
  EXPECT_NEAR(ballAt[2] - ballAt[1], 1, 0.05) << "the wait at the top";
  EXPECT_GT(enteredAt, ballAt[3]) << "the ball was home before the door";

  // Home before the door: used, nothing owed, the enhancement on with all its charges.
  EXPECT_EQ(lastHub["ball"], "None");
  EXPECT_EQ(lastHub["upgrades"]["enhance"], (nlohmann::json{{"used", true}, {"owed", 0}}));
  EXPECT_EQ(lastHub["upgrades"]["life"], (nlohmann::json{{"used", false}, {"owed", 0}}));
  EXPECT_EQ(lastHub["enhance"], (nlohmann::json{{"on", true}, {"left", 10}}));

  // In battle the blade is enhanced from the start, and its blows spend the charges.
  ASSERT_GE(battle.size(), 10u);
  EXPECT_EQ(battle.front()["enhance"], (nlohmann::json{{"on", true}, {"left", 10}}));
  EXPECT_FALSE(battle.front().contains("ball")) << "the ball stays in the hub";
  const nlohmann::json& last = battle.back()["enhance"];
  EXPECT_EQ(last["on"], true);
  EXPECT_LT(last["left"].get<int>(), 10);
}

}  // namespace
