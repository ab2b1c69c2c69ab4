/*
 * Tests the preference store against real files. Sets change memory, a writer thread carries the
 * latest state to prefs.json, and Flush waits for that and reports whether it worked. Many tests
 * close a store and open a second one to see what survived; the closing brace matters, since a
 * folder admits one store at a time and the destructor flushes. Damaged content must be kept aside
 * rather than lost, and the last test kills a writing child process again and again to show that
 * the file stays whole.
 */
#include "platform/device/PrefStore.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "support/TestFolder.h"

namespace sw {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Gives an empty string for a file that cannot be opened as well as for an empty one, so existence
// needs its own check.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

// Compares the bytes because == calls -0.0f and 0.0f equal and would miss a lost sign.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

using test::LogCapture;

class PrefStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder is not created here: the store makes it when it opens, and tests that plant a
    // file first create it themselves.
    dir_ = root_ / "data";
  }
  // A test may leave the folder read-only.
  void TearDown() override {
    std::error_code ec;
    // With the error_code overload a failure here does not throw out of TearDown.
    fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add, ec);
  }
  fs::path File() const { return dir_ / "prefs.json"; }

  test::TempFolder folder_{"prefstore"};
  // Refers into folder_, so folder_ must stay declared above it.
  const fs::path& root_ = folder_.Path();
  fs::path dir_;
};

TEST_F(PrefStoreTest, ValuesRoundTripExactlyThroughTheFile) {
  // The negative zero, the smallest denormal and the extremes reveal any loss in the text form.
  // JSON has no number for infinity or NaN, so these values also check that the store can carry
  // them some other way.
  const float floats[] = {0.1f, -0.0f, 1.0f / 3.0f, std::numeric_limits<float>::denorm_min(),
                          std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(),
                          std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                          std::numeric_limits<float>::quiet_NaN()};
  const int32_t ints[] = {0, -1, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
  // Built by append: g++ 12 warns falsely (-Wrestrict) on a literal + std::to_string.
  auto key = [](char kind, size_t i) { return std::string(1, kind).append(std::to_string(i)); };
  const std::string text = "quote \" backslash \\ newline \n tab \t nul-free \xE4\xB8\xAD\xE6\x96\x87";
  {
    PrefStore store(dir_);
    store.SetString("text", text);
    store.SetString("empty", "");
    for (size_t i = 0; i < std::size(floats); ++i) store.SetFloat(key('f', i), floats[i]);
    for (size_t i = 0; i < std::size(ints); ++i) store.SetInt(key('i', i), ints[i]);
  }  // the destructor flushes

  PrefStore store(dir_);
  EXPECT_EQ(store.GetString("text"), text);
  EXPECT_TRUE(store.HasKey("empty"));
  EXPECT_EQ(store.GetString("empty", "def"), "");
  for (size_t i = 0; i < std::size(floats); ++i) {
    // The default 42 is not among the written values, so a lost key cannot pass as a good read.
    // NaN is accepted with any bit pattern.
    float got = store.GetFloat(key('f', i), 42.f);
    EXPECT_TRUE(SameBits(got, floats[i]) || (std::isnan(got) && std::isnan(floats[i])))
        << "float " << i << ": wrote " << floats[i] << " read " << got;
  }
  for (size_t i = 0; i < std::size(ints); ++i) EXPECT_EQ(store.GetInt(key('i', i), 42), ints[i]);
  EXPECT_EQ(store.Keys().size(), 2 + std::size(floats) + std::size(ints));
}

TEST_F(PrefStoreTest, WrongTypeAndMissingKeysReadAsTheDefault) {
  PrefStore store(dir_);
  store.SetString("s", "7");
  store.SetInt("i", 7);
  store.SetFloat("f", 7.f);

  // Types are not converted even where that would be exact: the string "7", the int 7 and the
  // float 7 each read back only through their own getter.
  EXPECT_EQ(store.GetInt("s", -1), -1);
  EXPECT_EQ(store.GetFloat("s", -1.f), -1.f);
  EXPECT_EQ(store.GetString("i", "def"), "def");
  EXPECT_EQ(store.GetFloat("i", -1.f), -1.f);
  EXPECT_EQ(store.GetInt("f", -1), -1);
  EXPECT_EQ(store.GetString("f", "def"), "def");
  EXPECT_EQ(store.GetInt("missing", -1), -1);
  EXPECT_EQ(store.GetString("missing"), "");
  EXPECT_FALSE(store.HasKey("missing"));

  // A set replaces the value whatever its type.
  store.SetInt("s", 3);
  EXPECT_EQ(store.GetInt("s"), 3);
  EXPECT_EQ(store.GetString("s", "def"), "def");
  // Keys come out sorted; they were first set in the order s, i, f.
  EXPECT_EQ(store.Keys(), (std::vector<std::string>{"f", "i", "s"}));
}

TEST_F(PrefStoreTest, FileHasTheDocumentedShape) {
  {
    PrefStore store(dir_);
    store.SetString("name", "Ada");
    store.SetInt("coins", 3);
    store.SetFloat("volume", 1.5f);
  }
  auto doc = nlohmann::json::parse(ReadFile(File()));
  // Comparing parsed documents leaves key order and spacing free, while a missing or extra member
  // still fails.
  EXPECT_EQ(doc, nlohmann::json::parse(
                     R"({"version":1,"values":{"name":{"s":"Ada"},"coins":{"i":3},"volume":{"f":1.5}}})"));
  // The new text goes to the .tmp name and is then renamed over prefs.json, so nothing is left
  // there after a finished write.
  EXPECT_FALSE(fs::exists(dir_ / "prefs.json.tmp"));
}

TEST_F(PrefStoreTest, InvalidUtf8IsSavedAsReplacementCharacters) {
  LogCapture warnings(LogLevel::Warning);
  {
    PrefStore store(dir_);
    // The literal is split so that the b is not read as another hex digit of \xFF. The byte 0xFF
    // never occurs in valid UTF-8.
    store.SetString("bad", "a\xFF" "b");
    store.SetInt("ok", 1);
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(store.GetString("bad"), "a\xFF" "b");  // memory keeps the bytes until restart
  }
  EXPECT_FALSE(warnings.Lines().empty());
  PrefStore store(dir_);
  // EF BF BD is the UTF-8 form of U+FFFD, the replacement character; the bytes around it are kept.
  EXPECT_EQ(store.GetString("bad"), "a\xEF\xBF\xBD" "b");
  EXPECT_EQ(store.GetInt("ok"), 1);
}

TEST_F(PrefStoreTest, DeletesPersist) {
  {
    PrefStore store(dir_);
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    store.SetInt("c", 3);
    // Puts b on disk first, so its absence after reopening shows that the deletion was written.
    ASSERT_TRUE(store.Flush());
    store.DeleteKey("b");
    store.DeleteKey("never-there");
  }
  {
    PrefStore store(dir_);
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"a", "c"}));
    store.DeleteAll();
    EXPECT_TRUE(store.Keys().empty());
  }
  PrefStore store(dir_);
  EXPECT_TRUE(store.Keys().empty());
  // Emptying the store writes a file with no values rather than removing the file.
  EXPECT_TRUE(fs::exists(File()));
}

TEST_F(PrefStoreTest, DamagedFileIsMovedAsideAndKept) {
  const std::string damaged[] = {
      "",
      "{\"version\":1,\"values\":{\"a\":{\"i\":1}",  // cut short
      "[1,2,3]",
      R"({"version":2,"values":{}})",
      R"({"values":{}})",
      R"({"version":1,"values":[]})",
      R"({"version":1,"values":{},"extra":0})",
      R"({"version":1,"values":{"a":{"f":1e400}}})",  // beyond a double: the parser gives up
  };
  fs::create_directories(dir_);
  for (size_t i = 0; i < std::size(damaged); ++i) {
    SCOPED_TRACE(damaged[i]);
    fs::path aside = File();
    // Copies from earlier passes stay in the folder, so the names climb: the first case gets
    // .damaged, the second .damaged.1, the last .damaged.7.
    aside += i == 0 ? ".damaged" : ".damaged." + std::to_string(i);
    WriteFile(File(), damaged[i]);
    LogCapture warnings(LogLevel::Warning);
    {
      PrefStore store(dir_);
      EXPECT_TRUE(store.Keys().empty());
      ASSERT_EQ(warnings.Lines().size(), 1u);
      // The closing quote matters: prefs.json is also the beginning of prefs.json.damaged, so
      // without it the aside path alone would satisfy this check.
      EXPECT_THAT(warnings.Lines()[0], HasSubstr(File().string() + "'"));
      EXPECT_THAT(warnings.Lines()[0], HasSubstr(aside.string() + "'"));
      EXPECT_FALSE(fs::exists(File()));
      EXPECT_EQ(ReadFile(aside), damaged[i]);
      store.SetInt("fresh", 1);
    }
    EXPECT_EQ(PrefStore(dir_).GetInt("fresh"), 1);
    fs::remove(File());
  }
}

TEST_F(PrefStoreTest, DamagedValueIsKeptAsideAndTheOthersLoad) {
  // Each entry breaks the form of a single value while the document stays valid JSON: text or a
  // fraction under "i", 3000000000 above the int32 maximum of 2147483647, 1e300 beyond a float,
  // two types at once, an unknown type, or no type object.
  const std::string damaged[] = {
      R"({"i":"3"})", R"({"i":3000000000})", R"({"i":1.5})",       R"({"f":1e300})",
      R"({"f":"fast"})", R"({"i":1,"s":"x"})", R"({"b":true})", "3",
  };
  fs::create_directories(dir_);
  for (const std::string& bad : damaged) {
    SCOPED_TRACE(bad);
    // "a.damaged" already holds something else, so this one goes to the next free key.
    WriteFile(File(), R"({"version":1,"values":{"a":)" + bad +
                          R"(,"a.damaged":{"s":"older"},"keep":{"i":7},"name":{"s":"Ada"}}})");
    LogCapture warnings(LogLevel::Warning);
    {
      PrefStore store(dir_);
      // The bad value leaves its key "a" and is kept as JSON text under a free one. Key suffixes
      // go from .damaged straight to .damaged.2, unlike the file names, which continue with
      // .damaged.1.
      EXPECT_EQ(store.Keys(), (std::vector<std::string>{"a.damaged", "a.damaged.2", "keep", "name"}));
      EXPECT_EQ(store.GetInt("keep"), 7);
      EXPECT_EQ(store.GetString("name"), "Ada");
      EXPECT_EQ(store.GetString("a.damaged"), "older");
      EXPECT_EQ(nlohmann::json::parse(store.GetString("a.damaged.2")), nlohmann::json::parse(bad));
      ASSERT_EQ(warnings.Lines().size(), 1u);
      EXPECT_THAT(warnings.Lines()[0], HasSubstr(File().string()));
      EXPECT_THAT(warnings.Lines()[0], HasSubstr("\"a\""));
      EXPECT_THAT(warnings.Lines()[0], HasSubstr("\"a.damaged.2\""));
      EXPECT_TRUE(store.Flush());
    }
    // One bad value must not send the whole file aside.
    EXPECT_FALSE(fs::exists(File().string() + ".damaged"));
    // The mended file loads as it is.
    PrefStore again(dir_);
    EXPECT_EQ(again.Keys().size(), 4u);
    // The capture spans both openings, so a count still at 1 means the second one had nothing to
    // complain about.
    EXPECT_EQ(warnings.Lines().size(), 1u);
  }
}

TEST_F(PrefStoreTest, KeepAsideCopiesAnyTypeToTheFirstFreeKey) {
  PrefStore store(dir_);
  store.SetInt("role", 5);
  EXPECT_EQ(store.Kind("role"), PrefKind::Int);
  EXPECT_EQ(store.Kind("none"), PrefKind::None);
  EXPECT_EQ(store.KeepAside("role"), "role.damaged");
  EXPECT_EQ(store.KeepAside("role"), "role.damaged") << "the same value is kept once";
  store.SetInt("role", 6);
  // The value has changed since the last copy, so it takes a new key and the earlier 5 is not
  // overwritten.
  EXPECT_EQ(store.KeepAside("role"), "role.damaged.2");
  EXPECT_EQ(store.GetInt("role.damaged"), 5);
  EXPECT_EQ(store.GetInt("role.damaged.2"), 6);
  EXPECT_EQ(store.KeepAside("none"), "");
}

TEST_F(PrefStoreTest, OneStorePerFolderAtATime) {
  {
    PrefStore first(dir_);
    first.SetInt("a", 1);
    try {
      PrefStore second(dir_);
      ADD_FAILURE() << "a second store opened a folder in use";
    } catch (const PrefStoreBusy& e) {
      EXPECT_THAT(e.what(), HasSubstr(dir_.string()));
      EXPECT_THAT(e.what(), HasSubstr("in use"));
    }
    EXPECT_TRUE(first.Flush()) << "the refused one touched nothing";
  }
  // Opening works now because the brace above closed the first store and released the folder.
  EXPECT_EQ(PrefStore(dir_).GetInt("a"), 1);
}

TEST_F(PrefStoreTest, AFileThatIsNotRegularIsRefusedWithoutWaiting) {
  fs::create_directories(dir_);
  // A plain open of a FIFO for reading blocks until some process opens it for writing, so a store
  // that did that would hang the test here.
  ASSERT_EQ(::mkfifo(File().c_str(), 0644), 0);
  try {
    PrefStore store(dir_);
    ADD_FAILURE() << "a FIFO was read as the store";
  } catch (const PrefStoreError& e) {
    EXPECT_THAT(e.what(), HasSubstr(File().string()));
    EXPECT_THAT(e.what(), HasSubstr("not a regular file"));
  }
}

TEST_F(PrefStoreTest, FolderThatCannotExistThrowsNamingIt) {
  // A regular file where a folder of the path should be stops even root.
  WriteFile(root_ / "file", "x");
  fs::path underFile = root_ / "file" / "data";
  try {
    PrefStore store(underFile);
    ADD_FAILURE() << "no error for a folder under a regular file";
  } catch (const PrefStoreError& e) {
    EXPECT_THAT(e.what(), HasSubstr(underFile.string()));
  }
  // Here the store's own path is the regular file, whereas above it was the parent.
  EXPECT_THROW(PrefStore(root_ / "file"), PrefStoreError);
}

TEST_F(PrefStoreTest, ReadOnlyFolderThrowsNamingIt) {
  fs::path readOnly = root_ / "readonly";
  fs::create_directories(readOnly);
  // Read and execute without write: the folder can be entered and listed, and only creating files
  // in it fails.
  fs::permissions(readOnly, fs::perms::owner_read | fs::perms::owner_exec);
  bool privileged = access(readOnly.c_str(), W_OK) == 0;  // root ignores the mode
  if (privileged) GTEST_SKIP() << "permission bits do not stop this user; the read-only case is not testable";
  try {
    PrefStore store(readOnly);
    ADD_FAILURE() << "no error for a read-only folder";
  } catch (const PrefStoreError& e) {
    EXPECT_THAT(e.what(), HasSubstr(readOnly.string()));
    EXPECT_THAT(e.what(), HasSubstr("not writable"));
  }
}

TEST_F(PrefStoreTest, FailedWriteIsLoggedAndRetried) {
  PrefStore store(dir_);
  store.SetInt("coins", 5);
  ASSERT_TRUE(store.Flush());
  uint64_t before = store.WrittenGeneration();

  // The folder vanishing under the store is one failure even root cannot write through.
  fs::remove_all(dir_);
  LogCapture errors(LogLevel::Error);
  store.SetInt("coins", 6);
  // Save returns the number of the state handed to the writer, and WrittenGeneration tells how far
  // the disk has come. It must stay at before while writes fail and reach this number once one
  // succeeds.
  uint64_t generation = store.Save();
  EXPECT_FALSE(store.Flush());
  // A lower bound, because Save and Flush may each lead to an attempt.
  EXPECT_GE(store.FailedWrites(), 1);
  EXPECT_EQ(store.WrittenGeneration(), before);
  EXPECT_LT(store.WrittenGeneration(), generation);
  ASSERT_FALSE(errors.Lines().empty());
  EXPECT_THAT(errors.Lines()[0], HasSubstr(dir_.string()));
  EXPECT_THAT(errors.Lines()[0], HasSubstr(std::strerror(ENOENT)));

  // Flush tries again even with nothing new to write.
  fs::create_directories(dir_);
  EXPECT_TRUE(store.Flush());
  EXPECT_GE(store.WrittenGeneration(), generation);
  EXPECT_EQ(PrefStore(dir_).GetInt("coins"), 6);
}

TEST_F(PrefStoreTest, BurstOfSetsCoalescesIntoFewWrites) {
  PrefStore store(dir_);
  constexpr int kSets = 2000;
  for (int i = 1; i <= kSets; ++i) store.SetInt("n", i);
  uint64_t generation = store.Save();
  ASSERT_TRUE(store.Flush());
  EXPECT_GE(store.WrittenGeneration(), generation);
  // One write per set would be kSets writes; the writer takes the latest state each time it wakes.
  EXPECT_LT(store.CompletedWrites(), kSets / 2);
  EXPECT_EQ(store.FailedWrites(), 0);
  EXPECT_EQ(nlohmann::json::parse(ReadFile(File()))["values"]["n"]["i"], kSets);
}

// The two alternating values differ in length and filler, so a torn or mixed
// write cannot pass for either.
std::string Blob(int counter) {
  std::string head = std::to_string(counter) + ":";
  // Counter 7 gives "7:" and 4094 times 'o', 4096 bytes in all; counter 8 gives "8:" and 3898
  // times 'e', 3900 bytes in all.
  size_t size = counter % 2 ? 4096 : 3900;
  return head + std::string(size - head.size(), counter % 2 ? 'o' : 'e');
}

// Reads the number before the colon and rebuilds the whole blob from it, so a missing, extra or
// foreign byte makes the comparison fail. counter is assigned before that comparison and is
// meaningful only when the result is true; without a colon it stays untouched.
bool ParseBlob(const std::string& blob, int& counter) {
  size_t colon = blob.find(':');
  if (colon == std::string::npos) return false;
  counter = std::stoi(blob.substr(0, colon));
  return blob == Blob(counter);
}

// Runs in the forked child: writes until killed. Never returns into the test.
[[noreturn]] void WriteUntilKilled(const fs::path& dir, int readyFd) {
  PrefStore store(dir);
  int counter = 0;
  // On the first round the key is missing, the empty default has no colon, and counter stays 0.
  // Later rounds go on from the saved number, which lets the parent check that it never falls.
  ParseBlob(store.GetString("blob"), counter);
  // Ends the child if the parent stops early and never kills it. Ten seconds exceed the parent's
  // wait of at most 5 s plus its short sleep.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  bool told = false;
  while (std::chrono::steady_clock::now() < deadline) {
    store.SetString("blob", Blob(++counter));
    if (!told) {
      // The parent is told only after one complete save, so each kill finds a value on disk. Later
      // sets are not flushed, which leaves the writer busy at arbitrary points.
      store.Flush();
      char byte = 1;
      (void)!write(readyFd, &byte, 1);
      told = true;
    }
  }
  // _exit skips static destructors and exit handlers, which the child inherited from the test
  // process and must not run.
  _exit(0);
}

TEST_F(PrefStoreTest, KillAtAnyMomentLeavesACompleteState) {
  constexpr int kRounds = 40;
  Random random(20240611);
  int lastCounter = 0;
  int tornTemps = 0;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    // No store is open here, so the test process has one thread and fork is safe.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      WriteUntilKilled(dir_, fds[1]);
    }
    // Only the child now holds the write end, so its early death ends the poll with a hang-up
    // instead of using up the 5 s.
    close(fds[1]);
    pollfd ready{fds[0], POLLIN, 0};
    ASSERT_EQ(poll(&ready, 1, 5000), 1) << "child never wrote";
    close(fds[0]);
    // The delay is 0 to 14999 microseconds, which spreads the kills over different stages of a
    // write.
    std::this_thread::sleep_for(std::chrono::microseconds(random.Range(0, 15000)));
    kill(child, SIGKILL);
    int status = 0;
    // The child must be gone before the store below opens, or the folder would still be in use.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child stopped on its own";

    // A leftover .tmp means the kill came before the rename. That is allowed and depends on
    // chance, so it is counted and recorded but not asserted.
    if (fs::exists(dir_ / "prefs.json.tmp")) ++tornTemps;
    LogCapture warnings(LogLevel::Warning);
    PrefStore store(dir_);
    // The message is built only when the check fails, so Lines()[0] is not read on an empty list.
    EXPECT_TRUE(warnings.Lines().empty()) << warnings.Lines()[0];
    ASSERT_FALSE(fs::exists(dir_ / "prefs.json.damaged"));
    int counter = 0;
    ASSERT_TRUE(ParseBlob(store.GetString("blob"), counter)) << "partial value";
    EXPECT_GE(counter, lastCounter) << "state went back in time";
    lastCounter = counter;
  }
  // Each round saves at least one new value before the kill, which alone brings the counter to 40;
  // more than that shows that the child was still writing after it reported ready.
  EXPECT_GT(lastCounter, kRounds);
  RecordProperty("RoundsKilledMidWrite", tornTemps);
}

}  // namespace
}  // namespace sw
