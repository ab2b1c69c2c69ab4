// The built game over copies of its resource folder with one fault each: a broken package ends
// the run with its status and one line naming what is broken.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "shell/ZKString.h"
#include "support/TestFolder.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class BrokenContentScenarioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resources_ = dir_ / "resources";
    fs::copy(SPINWARD_RESOURCES_DIR, resources_, fs::copy_options::recursive);
  }

  // Runs the game headless over the copy; returns its exit status, stderr in err_.
  int Run(double seconds, const std::string& extra = "") {
    std::string cmd = std::string("'") + SPINWARD_EXE + "' --headless --seconds " + std::to_string(seconds) + " " + extra +
                      " --data-dir '" + (dir_ / "data").string() + "' --resources '" + resources_.string() +
                      "' 2>'" + (dir_ / "stderr.txt").string() + "' >/dev/null";
    int raw = std::system(cmd.c_str());
    err_ = ReadFile(dir_ / "stderr.txt");
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }
  long Lines() const { return std::count(err_.begin(), err_.end(), '\n'); }

  sw::test::TempFolder folder_{"broken"};
  const fs::path& dir_ = folder_.Path();
  fs::path resources_;
  std::string err_;
};

TEST_F(BrokenContentScenarioTest, AHubThatCannotLoadEndsTheRunWithStatusTwo) {
  std::ofstream(resources_ / "Scenes" / "MainScene.json")
      << R"({"version": 1, "objects": [{"name": "Hub"}, {"name": "Door", "components": [{"type": "NoSuchPart"}]}]})";
  EXPECT_EQ(Run(4), 2) << err_;
  EXPECT_EQ(Lines(), 1) << err_;
  EXPECT_NE(err_.find("Scenes/MainScene.json: /objects/1/components/0"), std::string::npos) << err_;
  EXPECT_NE(err_.find("NoSuchPart"), std::string::npos) << err_;
}

// Tables that decode but are not the table asked for, or serve no lookup, are a broken package.
TEST_F(BrokenContentScenarioTest, AWrongOrEmptyTableEndsTheRunWithStatusThreeNamingIt) {
  const fs::path table = resources_ / "Table";
  const auto swap = [&](const std::string& a, const std::string& b) {
    fs::rename(table / (a + ".txt"), dir_ / "held.txt");
    fs::rename(table / (b + ".txt"), table / (a + ".txt"));
    fs::rename(dir_ / "held.txt", table / (b + ".txt"));
  };
  const auto seal = [&](const std::string& key, const std::string& json) {
    std::ifstream in(fs::path(SPINWARD_SOURCE_DIR) / "content" / "config" / "keys.json");
    nlohmann::json keys = nlohmann::json::parse(in);
    std::ofstream(table / (key + ".txt"), std::ios::binary)
        << ZKString::GZipEncrypt(json, keys["Table"]["Key"].get<std::string>(), keys["Table"]["IV"].get<std::string>());
  };
  struct Case {
    std::string label;
    std::function<void()> damage;
    std::string mentions;
  };
  const std::vector<Case> cases = {
      {"monsters and levels swapped", [&] { swap("Monster", "Level"); }, "Monster: Table/Monster: /Table"},
      {"roles and pets swapped", [&] { swap("Pet", "Role"); }, "Role: Table/Role: /Table"},
      {"no roles", [&] { seal("Role", R"({"Table": "Role", "Items": []})"); }, "Role: Table/Role: holds no rows"},
  };
  for (const Case& c : cases) {
    fs::remove_all(resources_);
    fs::copy(SPINWARD_RESOURCES_DIR, resources_, fs::copy_options::recursive);
    c.damage();
    EXPECT_EQ(Run(4), 3) << c.label << "\n" << err_;
    EXPECT_EQ(Lines(), 1) << c.label << "\n" << err_;
    EXPECT_NE(err_.find(c.mentions), std::string::npos) << c.label << "\n" << err_;
  }
}

// A battle whose level has no map or no level node cannot start: the run stops at once.
TEST_F(BrokenContentScenarioTest, ALevelWithoutItsNodeOrMapEndsTheRunWithStatusTwoNamingThePath) {
  struct Case {
    std::string remove;  // a template under the resource folder, "" for none
    std::string level;
    std::string mentions;
  };
  const std::vector<Case> cases = {
      {"Prefab/Level/LevelDesert", "3", "\"Prefab/Level/LevelDesert\""},
      {"Prefab/Map/MapOcean", "5", "\"Prefab/Map/MapOcean\""},
      {"Prefab/Level/LevelBoss1", "9", "\"Prefab/Level/LevelBoss1\""},
  };
  for (const Case& c : cases) {
    fs::remove_all(resources_);
    fs::copy(SPINWARD_RESOURCES_DIR, resources_, fs::copy_options::recursive);
    if (!c.remove.empty()) {
      ASSERT_TRUE(fs::remove(resources_ / (c.remove + ".json"))) << c.remove;
    }
    EXPECT_EQ(Run(20, "--start-level " + c.level), 2) << c.level << "\n" << err_;
    EXPECT_EQ(Lines(), 1) << c.level << "\n" << err_;
    EXPECT_NE(err_.find(c.mentions), std::string::npos) << c.level << "\n" << err_;
  }
}

}  // namespace
