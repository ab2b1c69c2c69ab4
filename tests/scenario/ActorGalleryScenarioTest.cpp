// Taps an actor of the actor gallery until it dies, through the command line, and reads the trace.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/TestFolder.h"

namespace {

namespace fs = std::filesystem;

// One press and release at design pixel (x, y), t seconds into the run.
std::string Tap(double t, int x, int y) {
  auto line = [&](double at, const char* phase) {
    return nlohmann::json{{"t", at}, {"pointer", phase}, {"x", x}, {"y", y}}.dump() + "\n";
  };
  return line(t, "down") + line(t + 0.05, "up");
}

TEST(ActorGalleryScenarioTest, TapsHitAnActorUntilItDiesOnceAndLeavesTheRegistry) {
  sw::test::TempFolder dir("actors");
  // The grunt (life 3) stands at world (-3.9, 6.1): design pixel (150, 350). The taps land a
  // little right of its centre, so every hit knocks it back to the left; it is home again before
  // the next one. The first tap is on bare floor, the last two come after the death.
  std::string script = Tap(0.2, 540, 500);
  for (double t : {0.4, 0.9, 1.4, 2.2, 2.6}) script += Tap(t, 170, 345);
  fs::path scriptFile = dir.Write("taps.jsonl", script);
  fs::path trace = dir / "trace.jsonl";
  std::string cmd = std::string("'") + SPINWARD_EXE + "' --headless --seconds 3.5 --start-scene GalleryActors --data-dir '" +
                    (dir / "data").string() + "' --script '" + scriptFile.string() + "' --trace '" + trace.string() +
                    "' 2>'" + (dir / "stderr.txt").string() + "'";
  int raw = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << cmd;

  std::vector<std::string> events;  // "event name life", in trace order
  std::vector<int> counts;          // the registry count of every state line
  double diedAt = -1;
  std::ifstream in(trace);
  for (std::string text; std::getline(in, text);) {
    nlohmann::json l = nlohmann::json::parse(text);
    if (l["kind"] == "actor") {
      events.push_back(l["event"].get<std::string>() + " " + l["name"].get<std::string>() + " " +
                       std::to_string(l["life"].get<int>()));
      if (l["event"] == "die") diedAt = l["t"];
    }
    if (l["kind"] == "state" && l.contains("actors")) counts.push_back(l["actors"]);
  }
  EXPECT_EQ(events, (std::vector<std::string>{"hit Grunt 2", "hit Grunt 1", "die Grunt 0"}));
  EXPECT_NEAR(diedAt, 1.4, 0.05);
  // One state line a second and a last one at the stop: all four actors while it dies, one
  // fewer once its death has played, and no more after that.
  ASSERT_GE(counts.size(), 3u);
  EXPECT_EQ(counts.front(), 4);
  EXPECT_EQ(counts.back(), 3);
  for (size_t i = 1; i < counts.size(); ++i) EXPECT_LE(counts[i], counts[i - 1]) << "state line " << i;
}

}  // namespace
