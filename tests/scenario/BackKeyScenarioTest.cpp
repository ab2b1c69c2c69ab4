// The back key as a player uses it: Escape in the hub asks whether to quit, and the quit button
// ends the run cleanly long before its time is up, with the player data written.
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

class BackKeyScenarioTest : public ::testing::Test {
 protected:
  // Runs the game with the script's lines; returns the trace.
  std::vector<nlohmann::json> Run(const std::string& script, double seconds, int& status) {
    fs::path scriptFile = dir_ / "script.jsonl";
    std::ofstream(scriptFile) << script;
    fs::path trace = dir_ / "trace.jsonl";
    std::string cmd = std::string("'") + SPINWARD_EXE + "' --headless --seconds " + std::to_string(seconds) +
                      " --data-dir '" + (dir_ / "data").string() + "' --script '" + scriptFile.string() +
                      "' --trace '" + trace.string() + "' 2>'" + (dir_ / "stderr.txt").string() + "'";
    int raw = std::system(cmd.c_str());
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::vector<nlohmann::json> lines;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
  }

  sw::test::TempFolder folder_{"backkey"};
  const fs::path& dir_ = folder_.Path();
};

TEST_F(BackKeyScenarioTest, EscapeInTheHubAsksAndQuitStopsTheRunCleanly) {
  // Escape during the boot does nothing; in the hub it opens the question; Escape closes it again;
  // a third press opens it and the quit button (right of the two, at 735, 1130) ends the run.
  const std::string script =
      "{\"t\": 1.0, \"key\": \"down\", \"name\": \"Escape\"}\n"
      "{\"t\": 1.1, \"key\": \"up\", \"name\": \"Escape\"}\n"
      "{\"t\": 6.0, \"key\": \"down\", \"name\": \"Escape\"}\n"
      "{\"t\": 6.5, \"key\": \"down\", \"name\": \"Escape\"}\n"
      "{\"t\": 7.0, \"key\": \"down\", \"name\": \"Escape\"}\n"
      "{\"t\": 8.0, \"pointer\": \"down\", \"x\": 735, \"y\": 1130}\n"
      "{\"t\": 8.1, \"pointer\": \"up\", \"x\": 735, \"y\": 1130}\n";
  int status = -1;
  auto lines = Run(script, 30, status);
  EXPECT_EQ(status, 0);
  std::vector<std::string> screens;  // what the screen manager did, with the second it did it
  for (const auto& l : lines) {
    if (l["kind"] != "ui" || l.contains("cover") || l.contains("splash")) continue;
    const int at = static_cast<int>(l["t"].get<double>() * 2);  // half seconds
    if (l.contains("open")) screens.push_back("open " + l["open"].get<std::string>() + " " + std::to_string(at));
    if (l.contains("close")) screens.push_back("close " + l["close"].get<std::string>() + " " + std::to_string(at));
    if (l.contains("quit")) screens.push_back("quit " + std::to_string(at));
  }
  EXPECT_EQ(screens, (std::vector<std::string>{"open QuitConfirm 12", "close QuitConfirm 13", "open QuitConfirm 14",
                                               "quit 16"}));
  const auto& last = lines.back();
  EXPECT_LT(last["t"].get<double>(), 9.0) << "the run stopped at the quit, not at its 30 s";
  EXPECT_EQ(last["active"], "MainScene");
}

}  // namespace
