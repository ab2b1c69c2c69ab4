// Runs the built game headless and reads the trace: the boot brings the services up once the
// device is reachable.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>
#include "support/TestFolder.h"

namespace {

namespace fs = std::filesystem;

// Runs the game as a separate process and judges it by its trace and saved preferences. Runs
// within one test share a data folder, so what one run saves the next one reads, while each test
// starts with a folder of its own.
class ServicesScenarioTest : public ::testing::Test {
 protected:

  // The "ads" steps of a run, in order.
  std::vector<std::string> AdSteps(const std::string& extra, double seconds = 1) {
    fs::path trace = dir_ / "trace.jsonl";
    // The paths are quoted for the shell, but extra is not, so that "--ads demo" splits into two
    // arguments.
    std::string cmd = std::string("'") + SPINWARD_EXE + "' --headless --seconds " + std::to_string(seconds) + " " + extra + " --data-dir '" +
                      (dir_ / "data").string() + "' --trace '" + trace.string() + "' 2>/dev/null";
    int raw = std::system(cmd.c_str());
    // std::system gives a raw wait status, whose exit code means something only if the process
    // exited normally, so a crash by signal fails here too.
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << cmd;
    std::vector<std::string> steps;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) {
      auto j = nlohmann::json::parse(line);
      if (j.value("kind", "") == "ads") steps.push_back(j.value("step", ""));
    }
    return steps;
  }

  sw::test::TempFolder folder_{"services-run"};
  // Refers into folder_, which therefore has to be declared first.
  const fs::path& dir_ = folder_.Path();
};

TEST_F(ServicesScenarioTest, AReachableRunStartsTheAdChainAndAnOfflineRunWaits) {
  EXPECT_EQ(AdSteps(""), (std::vector<std::string>{"consent", "started"}));
  EXPECT_TRUE(AdSteps("--offline").empty());
}

TEST_F(ServicesScenarioTest, DemoAdsHeadlessAnswerConsentAndLoadBothFormats) {
  // One "loaded" for each of the two formats; the step does not say which. The longer run leaves
  // time for the simulated loads.
  EXPECT_EQ(AdSteps("--ads demo", 2.5), (std::vector<std::string>{"consent", "started", "loaded", "loaded"}));
  std::ifstream prefs(dir_ / "data" / "prefs.json");
  EXPECT_EQ(nlohmann::json::parse(prefs)["values"]["PX_DEMO_CONSENT"]["i"], 1) << "the answer is remembered";
  EXPECT_EQ(AdSteps("--ads none"), (std::vector<std::string>{"consent", "started"}));
}

TEST_F(ServicesScenarioTest, ARememberedRefusalKeepsDemoAdsOff) {
  fs::create_directories(dir_ / "data");
  // The stream is a temporary, closed at the end of this statement, so the file is complete before
  // the game starts.
  std::ofstream(dir_ / "data" / "prefs.json") << R"({"version":1,"values":{"PX_DEMO_CONSENT":{"i":0}}})";
  EXPECT_EQ(AdSteps("--ads demo", 2.5), (std::vector<std::string>{"consent", "refused"}));
}

}  // namespace
