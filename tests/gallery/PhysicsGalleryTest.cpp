/*
 * Runs the physics gallery without a window and judges it by its log alone. Each run has its own
 * engine and is reduced to the lines the scene marks as physics, which are searched for the
 * expected contacts and queries and then compared with a second run.
 */
#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/scene/Engine.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "support/TestFolder.h"
#include "platform/physics/PhysicsWorld.h"

namespace sw {
namespace {

// Runs the physics gallery headless and returns what it logged.
std::vector<std::string> RunGallery(double seconds) {
  // Declared outside the block so that it outlives the engine and also hears what is logged while
  // the engine is torn down.
  test::LogCapture log;
  {
    Engine engine({true, SPINWARD_RESOURCES_DIR});
    engine.Layers().Load(*engine.GetResources().LoadJson("Config/layers"));
    engine.Scenes().LoadNow("GalleryPhysics");
    engine.RunSeconds(seconds);
  }
  std::vector<std::string> lines;
  for (std::string& line : log.Lines()) {
    // A match at position 0 is a prefix test, so a line that merely mentions the words further on
    // is left out.
    if (line.rfind("physics: ", 0) == 0) lines.push_back(std::move(line));
  }
  return lines;
}

bool Has(const std::vector<std::string>& lines, const std::string& part) {
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

TEST(PhysicsGalleryTest, ShowsContactsAndQueriesTheSameWayEveryRun) {
  std::vector<std::string> lines = RunGallery(8);
  for (const char* expected : {"Blade enters Monster1", "Monster1 leaves Blade", "Role hits RightWall at",
                               "Role parts from RightWall", "Role enters Drop1 with PickUp", "Drop1 collected by PickUp",
                               "Drop1 is back at (1.00, -3.00)", "probe circle r=2.00", "finds 2: Monster1, Drop1",
                               "Role to RightWall distance"}) {
    EXPECT_TRUE(Has(lines, expected)) << expected;
  }
  // Drops lie on a layer only the pick-up circle reaches.
  EXPECT_FALSE(Has(lines, "Drop1 collected by Blade"));
  EXPECT_FALSE(Has(lines, "Drop1 collected by Role"));
  // Vector equality also compares order and count, so two contacts swapping places between runs
  // would fail here.
  EXPECT_EQ(RunGallery(8), lines);
}

}  // namespace
}  // namespace sw
