// The role hall at level 3, where the second role is open: a player walks in, steps to it and
// equips it. The change is announced, saved under "UD_ROLE" within the second, and the role
// carries one point of life less.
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

std::string Tap(double t, int x, int y) {
  return nlohmann::json{{"t", t}, {"pointer", "down"}, {"x", x}, {"y", y}}.dump() + "\n" +
         nlohmann::json{{"t", t + 0.05}, {"pointer", "up"}, {"x", x}, {"y", y}}.dump() + "\n";
}

TEST(CarouselScenarioTest, StepsToTheOpenSecondRoleAndEquipsItSavedWithLessLife) {
  sw::test::TempFolder dir("carousel");
  // Up from the start at (0, -6) and left into the role hall at (-2.5, -0.25); the camera then
  // sits on the role, which puts the panel's right arrow at (556, 705) and its equip button at
  // (350, 845) on the design screen.
  const std::string script = Key(4.0, "down", "W") + Key(4.95, "down", "A") + Key(5.83, "up", "W") +
                             Key(5.83, "up", "A") + Tap(6.6, 556, 705) + Tap(7.2, 350, 845);
  const std::vector<nlohmann::json> lines =
      sw::test::RunGameOk(dir, "--seed 1 --seconds 9 --start-level 3 --start-scene MainScene", script);

  double changedAt = -1, savedAt = -1;
  std::vector<std::string> banners;
  nlohmann::json before, after;
  for (const nlohmann::json& l : lines) {
    const std::string name = l.value("name", "");
    if (l["kind"] == "event" && name == "ROLE_CHANGE" && changedAt < 0) changedAt = l["t"];
    if (l["kind"] == "event" && name == "TOPTEXT_SHOW") banners.push_back(l["arg"]["Name"]);
    if (l["kind"] == "save" && changedAt >= 0 && savedAt < 0) {
      for (const auto& key : l["keys"]) {
        if (key == "UD_ROLE") savedAt = l["t"];
      }
    }
    if (l["kind"] == "state" && l.value("active", "") == "MainScene" && l.contains("role")) {
      if (changedAt < 0) before = l;
      after = l;
    }
  }
  ASSERT_GE(changedAt, 0) << "equip posts the change";
  EXPECT_GE(savedAt, changedAt);
  EXPECT_LE(savedAt, changedAt + 1.1) << "the once-a-second save writes it";
  EXPECT_EQ(banners, (std::vector<std::string>{"Spinner", "Dasher"})) << "the shown entry, then the step";

  ASSERT_FALSE(before.is_null());
  EXPECT_EQ(before["building"], "BuildRole");
  EXPECT_EQ(before["roleId"], 1);
  EXPECT_EQ(before["role"]["hpMax"], 5);
  EXPECT_EQ(before["role"]["hp"], 5);
  EXPECT_EQ(after["roleId"], 2);
  EXPECT_EQ(after["weaponId"], 1);
  EXPECT_EQ(after["weapon"], 1);
  EXPECT_EQ(after["role"]["hpMax"], 4) << "the second role has a life less";
  EXPECT_EQ(after["role"]["hp"], 4);
  EXPECT_EQ(before["role"]["id"], 1);
  EXPECT_EQ(after["role"]["id"], 2) << "the model changed on the spot";
  EXPECT_EQ(after["building"], "BuildRole") << "under the role where it stood";
}

}  // namespace
