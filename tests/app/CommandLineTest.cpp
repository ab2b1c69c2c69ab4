// Drives the built game through its command line, as tests and tools do.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>
#include "support/TestFolder.h"

#include "app/App.h"

namespace {

namespace fs = std::filesystem;

// Starts the game as a child process and judges it by its exit status, its stderr text and the
// files it leaves behind; two tests call the command-line parser directly instead. The tests pin a
// contract: status 0 for a good run, 1 when an output cannot be written, 2 for refused input or a
// data folder in use, and 3 for undecodable keys. The error tests also expect exactly one line on
// stderr. Arguments pass through Headless, which adds the private data folder, then Run, which
// quotes them for the shell and hands back a RunResult. Runs within one test share that data
// folder, so a later run meets what an earlier one left.
struct RunResult {
  int status = -1;
  std::string err;
};

// Wraps the text in single quotes so the shell passes it on unchanged. A quote inside closes the
// string, adds an escaped quote and reopens it: it's becomes 'it'\''s'. An empty string becomes
// '', which still arrives as an argument; the empty-value cases depend on that.
std::string Quote(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// Gives an empty string when the file cannot be opened, so a caller for whom a missing file
// matters has to check for emptiness itself.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// GoogleTest builds a new fixture object for each test, so folder_ is constructed anew each time,
// while all runs inside one test work in the same folder.
class CommandLineTest : public ::testing::Test {
 protected:

  // Blocks until the game ends. Stdout is discarded and stderr goes through a file, because
  // std::system returns only the status.
  RunResult Run(const std::vector<std::string>& args) {
    // A run that hangs fails with 124 instead of stopping the suite; a run that falls back to
    // the player's own data folder finds a private one.
    std::string cmd = "XDG_DATA_HOME=" + Quote((dir_ / "xdg").string()) + " timeout -k 5 60 " + Quote(SPINWARD_EXE);
    for (const auto& a : args) cmd += " " + Quote(a);
    fs::path errFile = dir_ / "stderr.txt";
    cmd += " 2>" + Quote(errFile.string()) + " >/dev/null";
    int raw = std::system(cmd.c_str());
    RunResult r;
    // The raw value packs the exit code with other bits, so it is unpacked first. -1 stands for a
    // shell that did not exit normally and matches no status the tests expect.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.err = ReadFile(errFile);
    return r;
  }
  // Puts the common flags first and the test's own after them. Cases that must control --data-dir
  // themselves, or that need none, build their list without this.
  std::vector<std::string> Headless(std::vector<std::string> more) {
    std::vector<std::string> args{"--headless", "--data-dir", (dir_ / "data").string()};
    args.insert(args.end(), more.begin(), more.end());
    return args;
  }
  // Must stay declared before dir_: members are initialised in declaration order, and dir_ is
  // bound to this object's path.
  sw::test::TempFolder folder_{"cli"};
  const fs::path& dir_ = folder_.Path();
};

TEST_F(CommandLineTest, BadInputEndsWithOneLineAndStatusTwo) {
  fs::path script = dir_ / "bad.script";
  std::ofstream(script) << "{\"t\": 0, \"pointer\": \"down\", \"x\": 1, \"y\": 1}\n\n{\"t\": 1, \"pointer\": \"sideways\"}\n";
  fs::path huge = dir_ / "huge.script";
  std::ofstream(huge) << "{\"t\": 0, \"key\": \"down\", \"name\": \"A\"}\n{\"t\": 1e400, \"key\": \"up\", \"name\": \"A\"}\n";
  // A regular file used as if it were a folder: nothing can be created beneath it, which makes
  // both the data folder and the trace path below unusable.
  fs::path fileAsDir = dir_ / "plain-file";
  std::ofstream(fileAsDir) << "x";
  fs::path big = dir_ / "big.script";  // sparse: no disk is used
  std::ofstream(big) << "";
  // 64 << 20 is 67,108,864 bytes, so this file is a single byte over the limit.
  fs::resize_file(big, (64u << 20) + 1);
  fs::path fifoData = dir_ / "fifo-data";
  fs::create_directories(fifoData);
  // Opening a FIFO for reading normally blocks until a writer appears, so a game that simply
  // opened this prefs.json would hang and end with the timeout's 124 instead of 2.
  ASSERT_EQ(::mkfifo((fifoData / "prefs.json").c_str(), 0644), 0);

  struct Case {
    std::vector<std::string> args;
    std::string mentions;
  };
  // Several numbers sit just past a limit: 9223372036854775808 is 2^63, one above the largest
  // int64_t, and 18446744073709551616 is 2^64. 4294967306 is 2^32 + 10, which would turn into the
  // existing equipment 10 if it were cut to 32 bits, so the message must show it whole.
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
      {Headless({"--frames", "1", "--script", huge.string()}), "line 2"},
      {{"--headless", "--frames", "1", "--data-dir", (fileAsDir / "data").string()}, "data folder"},
      {Headless({"--frames", "1", "--start-scene", "NoSuchScene"}), "NoSuchScene"},
      {Headless({"--frames", "1", "--level", "11"}), "no level 11"},
      {Headless({"--frames", "1", "--level", "0"}), "--level"},
      {Headless({"--frames", "1", "--level", "two"}), "--level"},
      {Headless({"--frames", "1", "--start-level", "0"}), "--start-level expects a level number from 1"},
      {Headless({"--frames", "1", "--start-level", "11"}), "--start-level: the level table has no level 11"},
      {Headless({"--frames", "1", "--start-level", "x"}), "--start-level expects a whole number"},
      {Headless({"--frames", "1", "--start-level", "3", "--start-scene", "BattleScene"}), "not both"},
      {Headless({"--frames", "1", "--start-level", "3", "--level", "3"}), "not both"},
      {Headless({"--frames", "1", "--start-level", "3", "--start-scene", "GalleryCore"}), "not both"},
      {Headless({"--frames", "1", "--stars", "-1"}), "--stars expects a whole number >= 0"},
      {Headless({"--frames", "1", "--stars", "2.5"}), "--stars expects a whole number >= 0"},
      {Headless({"--frames", "1", "--stars", "many"}), "--stars expects a whole number >= 0"},
      {Headless({"--frames", "1", "--stars", "429496730"}), "--stars is out of range"},
      {Headless({"--frames", "1", "--stars"}), "--stars needs a value"},
      {Headless({"--frames", "1", "--equip", "99"}), "no equipment 99"},
      {Headless({"--frames", "1", "--equip", "10,4294967306"}), "no equipment 4294967306"},
      {Headless({"--frames", "1", "--equip", "10,,19"}), "--equip"},
      {Headless({"--frames", "1", "--equip", "ten"}), "--equip"},
      {Headless({"--frames", "1", "--resources", (dir_ / "nowhere").string()}), "content"},
      {Headless({"--frames", "1", "--trace", (fileAsDir / "t.jsonl").string()}), "trace"},
      // Numbers out of range.
      {{"--headless", "--frames", "9223372036854775808"}, "--frames is out of range"},
      {{"--headless", "--frames", "1e19"}, "--frames is out of range"},
      {{"--headless", "--seconds", "1e400"}, "--seconds is out of range"},
      {{"--headless", "--screenshot", "a.png", "--screenshot-at", "1e400"}, "--screenshot-at is out of range"},
      {{"--headless", "--seed", "18446744073709551616"}, "--seed is out of range"},
      // Empty values never mean "the default".
      {{"--headless", "--data-dir", ""}, "--data-dir needs a value"},
      {{"--headless", "--script", ""}, "--script needs a value"},
      {{"--headless", "--trace", ""}, "--trace needs a value"},
      {{"--headless", "--resources", ""}, "--resources needs a value"},
      {{"--headless", "--start-scene", ""}, "--start-scene needs a value"},
      {{"--headless", "--screenshot", "", "--screenshot-at", "1"}, "--screenshot needs a value"},
      // Only regular files are read, and a script has a size limit.
      {Headless({"--frames", "1", "--script", dir_.string()}), "not a regular file"},
      {Headless({"--frames", "1", "--script", "/dev/zero"}), "not a regular file"},
      {Headless({"--frames", "1", "--script", big.string()}), "larger than 64 MiB"},
      {{"--headless", "--frames", "1", "--data-dir", fifoData.string()}, "not a regular file"},
  };
  for (const Case& c : cases) {
    RunResult r = Run(c.args);
    std::string joined;
    for (const auto& a : c.args) joined += a + " ";
    EXPECT_EQ(r.status, 2) << joined << "\n" << r.err;
    // Counting newlines rejects a second line of output as well as a message that lacks its line
    // end.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << joined << "\n" << r.err;
    EXPECT_NE(r.err.find(c.mentions), std::string::npos) << joined << "\n" << r.err;
  }
}

TEST_F(CommandLineTest, EquipmentWhoseTemplateIsMissingIsABadArgument) {
  // The built resources, but with no equipment templates.
  const fs::path built = SPINWARD_RESOURCES_DIR;
  const fs::path root = dir_ / "resources";
  // Prefab and Equip are made as real folders so that Equip can stay empty. Linking Prefab as a
  // whole would bring the templates back, hence the two loops, each skipping the folder built by
  // hand.
  fs::create_directories(root / "Prefab" / "Equip");
  for (const auto& entry : fs::directory_iterator(built)) {
    if (entry.path().filename() != "Prefab") fs::create_symlink(entry.path(), root / entry.path().filename());
  }
  for (const auto& entry : fs::directory_iterator(built / "Prefab")) {
    if (entry.path().filename() != "Equip") fs::create_symlink(entry.path(), root / "Prefab" / entry.path().filename());
  }
  RunResult r = Run(Headless({"--frames", "1", "--resources", root.string(), "--equip", "10"}));
  EXPECT_EQ(r.status, 2) << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  EXPECT_NE(r.err.find("equipment 10 names the template 'Prefab/Equip/EquipGoldRing', which is missing"), std::string::npos)
      << r.err;
  // The counterpart run: without the altered resources the same equipment 10 is accepted, which
  // ties the failure above to the missing template.
  EXPECT_EQ(Run(Headless({"--frames", "1", "--equip", "10,19"})).status, 0);
}

TEST_F(CommandLineTest, EquipListKeepsItsOrder) {
  // The list is in descending order, so a parser that sorted it into 8,10,19 would fail here.
  EXPECT_EQ(sw::ParseCommandLine({"--equip", "19,10,8"}).equip, (std::vector<int64_t>{19, 10, 8}));
  EXPECT_TRUE(sw::ParseCommandLine({}).equip.empty());
}

TEST_F(CommandLineTest, CountsUpToTheLargestIntegerAreAccepted) {
  // Parsing alone: a run of 2^63 - 1 frames is never started.
  EXPECT_EQ(sw::ParseCommandLine({"--frames", "9223372036854775807"}).frames, INT64_MAX);
  // Exponent form is fine as long as the value is whole; 1.5 frames is refused in the bad-input
  // test.
  EXPECT_EQ(sw::ParseCommandLine({"--frames", "1e3"}).frames, 1000);
  EXPECT_EQ(sw::ParseCommandLine({"--seconds", "1e300"}).seconds, 1e300);
}

TEST_F(CommandLineTest, AnOutputThatCannotBeWrittenFailsTheRun) {
  struct Case {
    std::vector<std::string> args;
    std::string mentions;
  };
  // /dev/full opens normally but fails each write with "no space left", so the trace error appears
  // only once data is written. That gives status 1, whereas a trace path that cannot be opened at
  // all gives 2 in the bad-input test. The screenshot fails because its parent folder does not
  // exist.
  const std::vector<Case> cases = {
      {Headless({"--frames", "3", "--trace", "/dev/full"}), "trace /dev/full"},
      {Headless({"--frames", "3", "--screenshot", (dir_ / "missing" / "shot.png").string(), "--screenshot-at", "0"}),
       "shot.png"},
  };
  for (const Case& c : cases) {
    RunResult r = Run(c.args);
    EXPECT_EQ(r.status, 1) << c.mentions << "\n" << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.mentions << "\n" << r.err;
    EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
  }
}

TEST_F(CommandLineTest, ADataFolderInUseStopsASecondInstance) {
  fs::path data = dir_ / "data";
  fs::path trace = dir_ / "first.jsonl";
  // The first instance plays in a window (real time), so it is still running when the second starts.
  pid_t first = ::fork();
  ASSERT_GE(first, 0);
  // The child must end in execl or _exit. Returning from here would let a second copy of the test
  // program carry on with the remaining tests.
  if (first == 0) {
    int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::dup2(null, 2);
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::execl(SPINWARD_EXE, SPINWARD_EXE, "--seconds", "30", "--ads", "none", "--data-dir", data.c_str(), "--trace",
            trace.c_str(), nullptr);
    ::_exit(127);
  }
  // Takes the appearance of prefs.json as the sign that the first instance has its data folder. It
  // polls up to 500 times at 20 ms, about 10 s, well within that instance's 30 s run. From the
  // fork to waitpid, no assertion may leave the test early, or the child would be left running.
  for (int i = 0; i < 500 && !fs::exists(data / "prefs.json"); ++i) ::usleep(20000);
  RunResult second = Run(Headless({"--frames", "60"}));
  ::kill(first, SIGTERM);
  int status = 0;
  ::waitpid(first, &status, 0);

  EXPECT_EQ(second.status, 2) << second.err;
  EXPECT_EQ(std::count(second.err.begin(), second.err.end(), '\n'), 1) << second.err;
  EXPECT_NE(second.err.find("in use"), std::string::npos) << second.err;
  // WIFEXITED is false for a process killed by the signal's default action, so this holds only if
  // the game handles SIGTERM and exits by itself.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the first one stops cleanly on SIGTERM";
  // With exceptions turned off, parse returns a discarded value for broken JSON. A missing or
  // empty file gives the same result, so this also proves that the preferences were written.
  EXPECT_FALSE(nlohmann::json::parse(ReadFile(data / "prefs.json"), nullptr, false).is_discarded());
  EXPECT_EQ(Run(Headless({"--frames", "1"})).status, 0) << "the folder is free once the first one is gone";
}

TEST_F(CommandLineTest, UndecodableKeysEndWithStatusThree) {
  fs::path resources = dir_ / "resources";
  fs::create_directories(resources / "Config");
  std::ofstream(resources / "Config" / "app.json") << R"({"BootScene": "Boot"})";
  std::ofstream(resources / "Config" / "layers.json") << R"({"layers": ["Default"]})";
  // The other two files are well formed, which leaves the key table as the intended cause of the
  // failure.
  std::ofstream(resources / "Config" / "keys.json") << R"({"Table": {"Key": "short", "IV": "short"}})";
  RunResult r = Run(Headless({"--frames", "1", "--resources", resources.string()}));
  EXPECT_EQ(r.status, 3) << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}

TEST_F(CommandLineTest, BrokenLayerFileEndsWithStatusTwoNamingFileAndPlace) {
  // The built resources, but for a layer file with a mistake.
  fs::path resources = dir_ / "resources";
  // Config is a real folder holding copies, so writing layers.json below cannot reach the built
  // resources through a link.
  fs::create_directories(resources / "Config");
  for (const auto& entry : fs::directory_iterator(SPINWARD_RESOURCES_DIR)) {
    if (entry.path().filename() != "Config") fs::create_directory_symlink(entry.path(), resources / entry.path().filename());
  }
  for (const char* name : {"app.json", "keys.json"}) {
    fs::copy_file(fs::path(SPINWARD_RESOURCES_DIR) / "Config" / name, resources / "Config" / name);
  }
  struct Case {
    const char* layers;
    const char* mentions;
  };
  // The expected places are JSON pointers with indexes from zero: "PickUp" is the second entry
  // under Drop, hence /collisions/Drop/1, and the 7 is the second layer, hence /layers/1.
  for (Case c : {Case{R"({"layers": ["Default", "Drop"], "collisions": {"Drop": ["Default", "PickUp"]}})",
                      "Config/layers.json: /collisions/Drop/1: unknown layer \"PickUp\""},
                 Case{R"({"layers": ["Default", 7]})", "Config/layers.json: /layers/1: expected a layer name"}}) {
    std::ofstream(resources / "Config" / "layers.json", std::ios::trunc) << c.layers;
    RunResult r = Run(Headless({"--frames", "1", "--resources", resources.string()}));
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
}

// Expects one complete JSON value per line. A malformed or blank line makes parse throw, which
// GoogleTest reports as a failure of the calling test.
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
    // Has to stop the test on failure: the lines are const, and reading an absent key from a const
    // json object with [] is undefined. For the same reason the checks below test "kind" before
    // reading "op", "name" or "text".
    ASSERT_TRUE(l.contains("frame") && l.contains("t") && l.contains("kind")) << l;
    EXPECT_GE(l["frame"].get<int64_t>(), lastFrame) << "lines come in frame order";
    lastFrame = l["frame"].get<int64_t>();
    if (l["kind"] == "state") ++states;
    if (l["kind"] == "scene" && l["op"] == "load" && l["name"] == "GalleryCore") loaded = true;
    // A frame lasts 1/60 s, so a 2 s wait begun on frame 1 ends at 1/60 + 2 = 2.0167, logged as
    // 2.017.
    if (l["kind"] == "log" && l["text"].get<std::string>().find("routine resumed at t=2.017") != std::string::npos) {
      waited = true;
    }
  }
  EXPECT_TRUE(loaded);
  EXPECT_TRUE(waited) << "the sample routine waits 2 s from its start on frame 1";
  EXPECT_EQ(states, 3);
  // 3 s at 60 frames per second is 180 frames, and the last trace line has to belong to the final
  // one.
  EXPECT_EQ(lines.back()["frame"], 180);
}

TEST_F(CommandLineTest, SameSeedAndScriptWriteTheSameTrace) {
  fs::path script = dir_ / "drag.script";
  // The drag is over at 0.6 s and the run lasts 150 frames, or 2.5 s, so the whole gesture and its
  // aftermath fall inside the trace.
  std::ofstream(script) << "{\"t\": 0.2, \"pointer\": \"down\", \"x\": 540, \"y\": 1500}\n"
                           "{\"t\": 0.4, \"pointer\": \"move\", \"x\": 700, \"y\": 1400}\n"
                           "{\"t\": 0.6, \"pointer\": \"up\", \"x\": 700, \"y\": 1400}\n";
  std::string traces[2];
  for (int i = 0; i < 2; ++i) {
    fs::path trace = dir_ / ("trace" + std::to_string(i) + ".jsonl");
    // Both runs use the same data folder, so the second starts with whatever the first saved
    // there, and its trace still has to match byte for byte.
    RunResult r = Run(Headless({"--frames", "150", "--seed", "7", "--script", script.string(), "--trace",
                                trace.string(), "--start-scene", "GalleryCore"}));
    ASSERT_EQ(r.status, 0) << r.err;
    traces[i] = ReadFile(trace);
  }
  // Two missing traces would both read as empty strings and compare equal, so emptiness is ruled
  // out first.
  EXPECT_FALSE(traces[0].empty());
  EXPECT_EQ(traces[0], traces[1]);
}

}  // namespace
