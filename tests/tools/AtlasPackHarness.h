/*
 * Drives the packer as a separate process and gives tests what they need around it. The two SVG
 * builders supply drawings of known size and colour, the fixture keeps input and output apart, and
 * Pack joins the paths into one shell command and returns its exit code and output. A test writes
 * its sprites first, then packs, then looks under the output folder.
 */
#pragma once
// Runs the atlas packer on sprites a test writes into a scratch folder.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "ToolRun.h"
#include "support/TestFolder.h"

namespace atlastest {

namespace fs = std::filesystem;

// The packer is built beside the game; SPINWARD_ATLASPACK overrides.
inline fs::path ToolPath() {
  if (const char* env = std::getenv("SPINWARD_ATLASPACK")) return env;
  return fs::path(SPINWARD_EXE).parent_path() / "atlaspack";
}

inline std::string RectSvg(int w, int h, const std::string& fill) {
  std::string ws = std::to_string(w), hs = std::to_string(h);
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + ws + "\" height=\"" + hs + "\">" +
         "<rect width=\"" + ws + "\" height=\"" + hs + "\" fill=\"" + fill + "\"/></svg>\n";
}

inline std::string CircleSvg(int size, const std::string& fill) {
  // std::to_string prints six decimals, so size 24 gives "12.000000". The same value serves as
  // centre and radius, so the circle touches all four sides of the drawing.
  std::string s = std::to_string(size), r = std::to_string(size / 2.0);
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + s + "\" height=\"" + s + "\">" +
         "<circle cx=\"" + r + "\" cy=\"" + r + "\" r=\"" + r + "\" fill=\"" + fill + "\"/></svg>\n";
}

using sw::test::ToolRun;

// A scratch folder per test: sprites under Sprites(), the packed atlas at OutRoot()/Atlas/Main.
class AtlasPackFixture : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(Sprites()); }

  fs::path Sprites() const { return dir_ / "sprites"; }
  fs::path OutRoot() const { return dir_ / "out"; }
  fs::path OutBase() const { return OutRoot() / "Atlas" / "Main"; }

  void Write(const fs::path& relative, const std::string& text) const {
    fs::path p = Sprites() / relative;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
  }

  // extraArgs goes in unquoted, so it can hold several words, as in "--max-size 64". An empty
  // outBase means OutBase().
  ToolRun Pack(const std::string& extraArgs = "", const fs::path& outBase = {}) const {
    fs::path tool = ToolPath();
    EXPECT_TRUE(fs::exists(tool)) << "atlas packer not built at " << tool;
    std::string cmd = "'" + tool.string() + "' --input '" + Sprites().string() + "' --output '" +
                      (outBase.empty() ? OutBase() : outBase).string() + "' " + extraArgs;
    return sw::test::RunShell(cmd);
  }

 private:
  // Must stay above dir_, which is initialised from it.
  sw::test::TempFolder folder_{"atlas"};
  const fs::path& dir_ = folder_.Path();
};

}  // namespace atlastest
