// The built game keeps the player's data across runs, damaged saves and kills mid-write.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "shell/ZKString.h"
#include "support/TestFolder.h"

namespace {

namespace fs = std::filesystem;

// Launches the real executable as a separate process and judges it by what it leaves behind: its
// exit status, the preference store, the log on stderr and the trace. Each test gets its own
// temporary folder, and the data folder in it carries state from one launch to the next, so a test
// can run the game, alter or damage the store, run it again and compare. Stored values are checked
// by decoding them, either with shell tools or with the game's own cipher code, under keys read
// from the source tree. The last two tests fork the game themselves, because they must signal it
// while it runs.
struct UserKeys {
  std::string key, iv;
};

UserKeys ReadUserKeys() {
  std::ifstream in(fs::path(SPINWARD_SOURCE_DIR) / "content" / "config" / "keys.json");
  nlohmann::json keys = nlohmann::json::parse(in);
  return {keys["User"]["Key"], keys["User"]["IV"]};
}

// Two lowercase digits a byte, the form openssl takes for -K and -iv. The loop variable is
// unsigned because a negative char would be sign-extended: byte e9 would print as ffffffe9 and be
// cut to "ff" by the three-byte buffer.
std::string Hex(const std::string& text) {
  std::string out;
  char b[3];
  for (unsigned char c : text) {
    std::snprintf(b, sizeof b, "%02x", c);
    out += b;
  }
  return out;
}

// A file that does not exist reads as an empty string, with no error. The signal test relies on
// this when it polls a trace the game has yet to create.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The zone offset is added before the division, so the day turns at local midnight. For example,
// 82800 s after the epoch at two hours east gives 90000 / 86400 = 1, while UTC is still on day 0.
int LocalDayNumber() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return static_cast<int>((now + local.tm_gmtoff) / 86400);
}

class PlayerDataScenarioTest : public ::testing::Test {
 protected:

  // Runs the game headless; returns its exit status.
  int Run(double seconds) {
    // The shell truncates stderr.txt at each launch, so a search in it sees the latest run alone.
    std::string cmd = std::string("'") + SPINWARD_EXE + "' --headless --seconds " + std::to_string(seconds) +
                      " --data-dir '" + data_.string() + "' --trace '" + (dir_ / "trace.jsonl").string() + "' 2>'" +
                      (dir_ / "stderr.txt").string() + "'";
    int raw = std::system(cmd.c_str());
    // std::system hands back a raw wait status: an exit code of 3 arrives as 768. Anything but a
    // normal exit becomes -1, which cannot pass for success.
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }
  nlohmann::json Prefs() { return nlohmann::json::parse(ReadFile(data_ / "prefs.json")); }
  // The unnamed stream is closed at the end of the statement, so the text is on disk before the
  // next launch. It does not create the folder: a test that writes before its first run has to do
  // that itself.
  void WritePrefs(const nlohmann::json& prefs) { std::ofstream(data_ / "prefs.json") << prefs.dump(); }
  // The stored text of a key decoded by the standard tools, as anyone could.
  std::string DecodeWithTools(const std::string& key) {
    // Throws if the key has no string under "s", which fails the test. The file is closed by the
    // end of this line, ready for the command below.
    std::ofstream(dir_ / "value.txt") << Prefs()["values"][key]["s"].get<std::string>();
    UserKeys keys = ReadUserKeys();
    // Undoes the layers from the outside in: base64, then AES-128-CBC, then gzip.
    std::string cmd = "base64 -d '" + (dir_ / "value.txt").string() + "' | openssl enc -d -aes-128-cbc -K " +
                      Hex(keys.key) + " -iv " + Hex(keys.iv) + " | gunzip > '" + (dir_ / "plain.txt").string() + "'";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    return ReadFile(dir_ / "plain.txt");
  }
  // Engine seconds of each "save" trace line that wrote `key`.
  std::vector<double> SavesOf(const std::string& key) {
    std::vector<double> at;
    std::ifstream in(dir_ / "trace.jsonl");
    for (std::string line; std::getline(in, line);) {
      auto j = nlohmann::json::parse(line);
      if (j["kind"] != "save") continue;
      for (const auto& k : j["keys"]) {
        if (k == key) at.push_back(j["t"]);
      }
    }
    return at;
  }
  bool ReachedTheHub() {
    std::ifstream in(dir_ / "trace.jsonl");
    for (std::string line; std::getline(in, line);) {
      auto j = nlohmann::json::parse(line);
      // The defaults given to value() let scene lines without these fields pass by as no match
      // instead of throwing.
      if (j["kind"] == "scene" && j.value("op", "") == "active" && j.value("name", "") == "MainScene") return true;
    }
    return false;
  }

  // Members are built in the order declared, so the folder must stay ahead of the two paths
  // derived from it.
  sw::test::TempFolder folder_{"playerdata"};
  const fs::path& dir_ = folder_.Path();
  const fs::path data_ = dir_ / "data";
};

TEST_F(PlayerDataScenarioTest, FirstRunSavesDefaultsAndADamagedSaveIsSetAsideOnTheNext) {
  ASSERT_EQ(Run(4), 0) << ReadFile(dir_ / "stderr.txt");
  EXPECT_TRUE(ReachedTheHub());
  // Compared as whole text, so field order and number format count too: 1.0 must not turn into 1.
  const std::string defaults = std::string(R"({"Today":)") + std::to_string(LocalDayNumber()) +
                               R"(,"IsVibration":true,"IsJoyStickHide":false,"JoyStickDirection":16,)"
                               R"("IsSkillBtnLeft":true,"SkillBtnPosition":0.5,"SkillBtnScale":1.4,)"
                               R"("SkillBtnAlpha":1.0,"ComboMax":0})";
  EXPECT_EQ(DecodeWithTools("UD_COMMON"), defaults);
  std::vector<double> saves = SavesOf("UD_COMMON");
  ASSERT_EQ(saves.size(), 1u) << "written once, about a second after the data came up";
  EXPECT_NEAR(saves[0], 1.0, 0.1);

  nlohmann::json prefs = Prefs();
  // The store itself stays valid JSON; just this unit's text cannot be decoded. That exercises the
  // repair of a single unit, not of the whole file.
  prefs["values"]["UD_COMMON"]["s"] = "this is no envelope";
  WritePrefs(prefs);
  ASSERT_EQ(Run(4), 0) << ReadFile(dir_ / "stderr.txt");
  EXPECT_TRUE(ReachedTheHub());
  EXPECT_NE(ReadFile(dir_ / "stderr.txt").find("UD_COMMON"), std::string::npos) << "the log names the unit";
  prefs = Prefs();
  EXPECT_EQ(prefs["values"]["UD_COMMON.damaged"]["s"], "this is no envelope");
  EXPECT_EQ(DecodeWithTools("UD_COMMON"), defaults);
}

TEST_F(PlayerDataScenarioTest, OneDamagedEntryIsKeptAsideAndEveryOtherUnitLoads) {
  ASSERT_EQ(Run(4), 0) << ReadFile(dir_ / "stderr.txt");
  nlohmann::json prefs = Prefs();
  const std::string common = prefs["values"]["UD_COMMON"]["s"];
  prefs["values"]["Unrelated"] = {{"i", 1.5}};
  // A well-formed number where the unit's sealed string belongs. It is set aside as the entry it
  // was, whereas the fractional "i" above is kept as JSON text under "s".
  prefs["values"]["UD_ROLE"] = {{"i", 3}};
  WritePrefs(prefs);

  ASSERT_EQ(Run(4), 0) << ReadFile(dir_ / "stderr.txt");
  EXPECT_TRUE(ReachedTheHub());
  const std::string err = ReadFile(dir_ / "stderr.txt");
  EXPECT_NE(err.find("\"Unrelated\""), std::string::npos) << err;
  EXPECT_NE(err.find("UD_ROLE"), std::string::npos) << err;
  EXPECT_FALSE(fs::exists(data_ / "prefs.json.damaged"));
  prefs = Prefs();
  // Compares the sealed text itself with that of the first run.
  EXPECT_EQ(prefs["values"]["UD_COMMON"]["s"], common) << "the other units load as they were";
  EXPECT_FALSE(prefs["values"].contains("UD_COMMON.damaged"));
  EXPECT_EQ(nlohmann::json::parse(prefs["values"]["Unrelated.damaged"]["s"].get<std::string>()),
            (nlohmann::json{{"i", 1.5}}));
  EXPECT_EQ(prefs["values"]["UD_ROLE.damaged"], (nlohmann::json{{"i", 3}}));
  EXPECT_NE(DecodeWithTools("UD_ROLE").find("\"Role\""), std::string::npos) << "the defaults replace it";
}

TEST_F(PlayerDataScenarioTest, SavedNumbersOutOfRangeAreMendedNotWrapped) {
  const UserKeys keys = ReadUserKeys();
  auto seal = [&](const std::string& json) { return ZKString::GZipEncrypt(json, keys.key, keys.iv); };
  const int today = LocalDayNumber();
  fs::create_directories(data_);
  // 4294967397 is 2^32 + 101, so cutting it to 32 bits would give a plausible 101. The test
  // demands that the entry is dropped and the full number logged.
  WritePrefs({{"version", 1},
              {"values",
               {{"UD_COMMON", {{"s", seal(R"({"Today": )" + std::to_string(today + 400) + "}")}}},
                {"UD_UNLOCK", {{"s", seal(R"({"Finish": [4294967397], "UnlockInfos": []})")}}}}}});
  ASSERT_EQ(Run(4), 0) << ReadFile(dir_ / "stderr.txt");
  EXPECT_EQ(nlohmann::json::parse(DecodeWithTools("UD_COMMON"))["Today"], today) << "repaired to today";
  EXPECT_EQ(nlohmann::json::parse(DecodeWithTools("UD_UNLOCK"))["Finish"], nlohmann::json::array());
  const std::string err = ReadFile(dir_ / "stderr.txt");
  EXPECT_NE(err.find("later than tomorrow"), std::string::npos) << err;
  EXPECT_NE(err.find("4294967397"), std::string::npos) << err;
}

TEST_F(PlayerDataScenarioTest, ANumberBeyondADoubleIsADamagedStoreNotACrash) {
  fs::create_directories(data_);
  // Correct JSON by its grammar, but 1e400 is far above the largest double, about 1.8e308. It is
  // written as raw text because nlohmann would dump an infinite value as null.
  const std::string text = R"({"version":1,"values":{"a":{"f":1e400}}})";
  std::ofstream(data_ / "prefs.json") << text;
  ASSERT_EQ(Run(4), 0) << ReadFile(dir_ / "stderr.txt");
  EXPECT_TRUE(ReachedTheHub());
  // Here the whole file is set aside, byte for byte, since it could not be parsed into entries.
  EXPECT_EQ(ReadFile(data_ / "prefs.json.damaged"), text);
  EXPECT_NE(ReadFile(dir_ / "trace.jsonl").find("is damaged"), std::string::npos) << "the trace hears of it";
  EXPECT_TRUE(Prefs()["values"].contains("UD_COMMON"));
  ASSERT_EQ(Run(1), 0) << "the next start finds a sound store";
}

TEST_F(PlayerDataScenarioTest, StopSignalsWriteWhatIsUnsavedAndEndCleanly) {
  for (int sig : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(sig == SIGTERM ? "SIGTERM" : "SIGINT");
    // The signal must land between the data coming up (the first launch's common settings are
    // then unsaved) and the save routine's first pass a second later; a miss is tried again.
    bool landed = false;
    for (int attempt = 0; attempt < 40 && !landed; ++attempt) {
      // Each attempt must be a first launch with unsaved defaults, and an old trace would satisfy
      // the wait below at once.
      fs::remove_all(data_);
      const fs::path trace = dir_ / "trace.jsonl";
      fs::remove(trace);
      pid_t pid = ::fork();
      ASSERT_GE(pid, 0);
      // The child silences its output and becomes the game. If exec fails, _exit ends it without
      // running the test program's own exit handlers.
      if (pid == 0) {
        int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(null, 2);
        ::execl(SPINWARD_EXE, SPINWARD_EXE, "--headless", "--seconds", "30", "--data-dir", data_.c_str(), "--trace",
                trace.c_str(), nullptr);
        ::_exit(127);
      }
      const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
      bool up = false;
      while (!(up = ReadFile(trace).find("USER_DATA_INIT") != std::string::npos) &&
             std::chrono::steady_clock::now() < give_up) {
        ::usleep(100);
      }
      ::kill(pid, sig);
      // The child is reaped before any assertion can leave the test, so no process is left over
      // even when the data never came up.
      int status = 0;
      ::waitpid(pid, &status, 0);
      ASSERT_TRUE(up) << "the player data never came up";
      // A signal left to its default action would end the process without an exit status, so this
      // shows that the game handled it.
      ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself";
      EXPECT_EQ(WEXITSTATUS(status), 0);
      ASSERT_TRUE(fs::exists(data_ / "prefs.json"));
      // Stopped before the save routine wrote it: only the exit save can have.
      landed = SavesOf("UD_COMMON").empty();
      if (landed) {
        EXPECT_TRUE(Prefs()["values"].contains("UD_COMMON")) << "the exit save wrote it";
      }
    }
    EXPECT_TRUE(landed) << "no attempt stopped the game inside its first second";
  }
}

TEST_F(PlayerDataScenarioTest, KillingTheGameWhileItSavesNeverLeavesAnUnreadableFile) {
  // A large file makes every write take long enough to be cut short now and then.
  nlohmann::json prefs = {{"version", 1}, {"values", {{"filler", {{"s", std::string(1 << 20, 'x')}}}}}};
  fs::create_directories(data_);
  WritePrefs(prefs);
  const UserKeys keys = ReadUserKeys();
  std::srand(static_cast<unsigned>(::getpid()));
  int cutMidWrite = 0;
  // At least `runs` kills, and more until one lands mid-write: a timing change must not leave
  // the test proving nothing.
  const int runs = 8, maxRuns = 40;
  int i = 0;
  for (; i < maxRuns && (i < runs || cutMidWrite == 0); ++i) {
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      int null = ::open("/dev/null", O_WRONLY);
      ::dup2(null, 1);
      ::dup2(null, 2);
      std::string dir = data_.string();
      ::execl(SPINWARD_EXE, SPINWARD_EXE, "--headless", "--seconds", "1.5", "--data-dir", dir.c_str(), nullptr);
      ::_exit(127);
    }
    // Even runs watch for the temporary file, waiting for its first showing at i = 0 and 4 and its
    // second at i = 2 and 6. Odd runs sleep instead: about 175 to 225 ms at i = 1, 625 to 675 ms
    // at i = 7.
    if (i % 2 == 0) {
      // The moment the store's temporary file shows: the first time is its start-up probe, the
      // second a real write.
      const int wanted = 1 + (i / 2) % 2;
      const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(3);
      bool present = false;
      // Counts the changes from absent to present, so one file seen by many polls counts once.
      // After 3 s the kill goes ahead regardless.
      for (int seen = 0; seen < wanted && std::chrono::steady_clock::now() < give_up;) {
        bool now = fs::exists(data_ / "prefs.json.tmp");
        if (now && !present) ++seen;
        present = now;
      }
    } else {
      // Anywhere in the run: start-up, the first save, the exit flush.
      ::usleep(static_cast<useconds_t>(100000 + ((i % runs) * 600000) / runs + std::rand() % 50000));
    }
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (fs::exists(data_ / "prefs.json.tmp")) ++cutMidWrite;

    // What a launch would read: one whole JSON document in the store's format, every player
    // value decoding.
    ASSERT_FALSE(fs::exists(data_ / "prefs.json.damaged")) << "run " << i;
    // With exceptions off, a torn file yields a discarded value, and the assertion can name the
    // run.
    nlohmann::json loaded = nlohmann::json::parse(ReadFile(data_ / "prefs.json"), nullptr, false);
    ASSERT_FALSE(loaded.is_discarded()) << "run " << i;
    ASSERT_EQ(loaded["version"], 1);
    ASSERT_EQ(loaded["values"]["filler"]["s"].get<std::string>().size(), size_t(1 << 20));
    for (auto& [key, value] : loaded["values"].items()) {
      // Matches the prefix at position 0, which skips the filler.
      if (key.rfind("UD_", 0) != 0) continue;
      EXPECT_NO_THROW(ZKString::GZipDecrypt(value["s"].get<std::string>(), keys.key, keys.iv)) << key;
    }
    // The next run saves again: it finds no common settings.
    loaded["values"].erase("UD_COMMON");
    WritePrefs(loaded);
  }
  RecordProperty("runs_cut_mid_write", cutMidWrite);
  EXPECT_GE(cutMidWrite, 1) << "no kill in " << i << " runs landed while a write was under way";
}

}  // namespace
