// Drives the built game through its command line, as tests and tools do.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>
#include "support/TestFolder.h"

namespace {

namespace fs = std::filesystem;

struct RunResult {
  int status = -1;
  std::string err;
};

std::string Quote(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class CommandLineTest : public ::testing::Test {
 protected:

  RunResult Run(const std::vector<std::string>& args) {
    std::string cmd = Quote(SPINWARD_EXE);
    for (const auto& a : args) cmd += " " + Quote(a);
    fs::path errFile = dir_ / "stderr.txt";
    cmd += " 2>" + Quote(errFile.string()) + " >/dev/null";
    int raw = std::system(cmd.c_str());
    RunResult r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.err = ReadFile(errFile);
    return r;
  }
  std::vector<std::string> Headless(std::vector<std::string> more) {
    std::vector<std::string> args{"--headless", "--data-dir", (dir_ / "data").string()};
    args.insert(args.end(), more.begin(), more.end());
    return args;
  }
  sw::test::TempFolder folder_{"cli"};
  const fs::path& dir_ = folder_.Path();
};

TEST_F(CommandLineTest, BadInputEndsWithOneLineAndStatusTwo) {
  fs::path script = dir_ / "bad.script";
  std::ofstream(script) << "{\"t\": 0, \"pointer\": \"down\", \"x\": 1, \"y\": 1}\n\n{\"t\": 1, \"pointer\": \"sideways\"}\n";
  fs::path fileAsDir = dir_ / "plain-file";
  std::ofstream(fileAsDir) << "x";

  struct Case {
    std::vector<std::string> args;
    std::string mentions;
  };
  const std::vector<Case> cases = {
      {{"--bogus"}, "--bogus"},
      {{"--headless", "--seconds", "soon"}, "--seconds"},
      {{"--headless", "--frames", "1.5"}, "--frames"},
      {{"--headless", "--seconds"}, "needs a value"},
      {{"--headless", "--seconds", "1", "--frames", "2"}, "not both"},
      {{"--headless", "--lang", "xx-YY"}, "xx-YY"},
      {{"--headless", "--ads", "maybe"}, "maybe"},
      {{"--headless", "--screenshot", "a.png"}, "--screenshot-at"},
      {{"--headless", "--seed", "-3"}, "--seed"},
      {Headless({"--frames", "1", "--script", script.string()}), "line 3"},
      {Headless({"--frames", "1", "--script", (dir_ / "absent.script").string()}), "absent.script"},
      {{"--headless", "--frames", "1", "--data-dir", (fileAsDir / "data").string()}, "data folder"},
      {Headless({"--frames", "1", "--start-scene", "NoSuchScene"}), "NoSuchScene"},
      {Headless({"--frames", "1", "--resources", (dir_ / "nowhere").string()}), "content"},
      {Headless({"--frames", "1", "--trace", (fileAsDir / "t.jsonl").string()}), "trace"},
  };
  for (const Case& c : cases) {
    RunResult r = Run(c.args);
    std::string joined;
    for (const auto& a : c.args) joined += a + " ";
    EXPECT_EQ(r.status, 2) << joined << "\n" << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << joined << "\n" << r.err;
    EXPECT_NE(r.err.find(c.mentions), std::string::npos) << joined << "\n" << r.err;
  }
}

TEST_F(CommandLineTest, UndecodableKeysEndWithStatusThree) {
  fs::path resources = dir_ / "resources";
  fs::create_directories(resources / "Config");
  std::ofstream(resources / "Config" / "app.json") << R"({"BootScene": "Boot"})";
  std::ofstream(resources / "Config" / "layers.json") << R"({"layers": ["Default"]})";
  std::ofstream(resources / "Config" / "keys.json") << R"({"Table": {"Key": "short", "IV": "short"}})";
  RunResult r = Run(Headless({"--frames", "1", "--resources", resources.string()}));
  EXPECT_EQ(r.status, 3) << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}

std::vector<nlohmann::json> TraceLines(const fs::path& file) {
  std::vector<nlohmann::json> lines;
  std::istringstream in(ReadFile(file));
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

TEST_F(CommandLineTest, HeadlessRunTracesScenesLogsAndStateOncePerSecond) {
  fs::path trace = dir_ / "trace.jsonl";
  RunResult r = Run(Headless({"--seconds", "3", "--start-scene", "GalleryCore", "--trace", trace.string()}));
  ASSERT_EQ(r.status, 0) << r.err;
  auto lines = TraceLines(trace);
  ASSERT_FALSE(lines.empty());
  int states = 0;
  bool loaded = false, waited = false;
  int64_t lastFrame = 0;
  for (const auto& l : lines) {
    ASSERT_TRUE(l.contains("frame") && l.contains("t") && l.contains("kind")) << l;
    EXPECT_GE(l["frame"].get<int64_t>(), lastFrame) << "lines come in frame order";
    lastFrame = l["frame"].get<int64_t>();
    if (l["kind"] == "state") ++states;
    if (l["kind"] == "scene" && l["op"] == "load" && l["name"] == "GalleryCore") loaded = true;
    if (l["kind"] == "log" && l["text"].get<std::string>().find("routine resumed at t=2.017") != std::string::npos) {
      waited = true;
    }
  }
  EXPECT_TRUE(loaded);
  EXPECT_TRUE(waited) << "the sample routine waits 2 s from its start on frame 1";
  EXPECT_EQ(states, 3);
  EXPECT_EQ(lines.back()["frame"], 180);
}

TEST_F(CommandLineTest, SameSeedAndScriptWriteTheSameTrace) {
  fs::path script = dir_ / "drag.script";
  std::ofstream(script) << "{\"t\": 0.2, \"pointer\": \"down\", \"x\": 540, \"y\": 1500}\n"
                           "{\"t\": 0.4, \"pointer\": \"move\", \"x\": 700, \"y\": 1400}\n"
                           "{\"t\": 0.6, \"pointer\": \"up\", \"x\": 700, \"y\": 1400}\n";
  std::string traces[2];
  for (int i = 0; i < 2; ++i) {
    fs::path trace = dir_ / ("trace" + std::to_string(i) + ".jsonl");
    RunResult r = Run(Headless({"--frames", "150", "--seed", "7", "--script", script.string(), "--trace",
                                trace.string(), "--start-scene", "GalleryCore"}));
    ASSERT_EQ(r.status, 0) << r.err;
    traces[i] = ReadFile(trace);
  }
  EXPECT_FALSE(traces[0].empty());
  EXPECT_EQ(traces[0], traces[1]);
}

}  // namespace
