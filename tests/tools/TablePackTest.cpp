// The table packer: sources in, envelopes out that standard tools can open.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "ToolRun.h"
#include "support/TestFolder.h"
#include "tables/GTableUnlock.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

using sw::test::ToolRun;
// Anything but a normal exit comes back as -1, so the checks for 0 and 1 in this file fail on it.
ToolRun Shell(const std::string& command) { return sw::test::RunShell(command); }

// A file that can't be opened reads as an empty string; Json::parse then throws on it, which fails
// the test.
std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Two lowercase digits per byte, high half first, the form openssl takes for -K and -iv: "A"
// (0x41) becomes "41".
std::string Hex(const std::string& s) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  // Unsigned, because a byte of 0x80 or more in a signed char would be negative and index outside
  // digits.
  for (unsigned char c : s) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

fs::path Tool() { return fs::path(SPINWARD_EXE).parent_path() / "tablepack"; }
fs::path Keys() { return fs::path(SPINWARD_SOURCE_DIR) / "content/config/keys.json"; }

// Every shipped table opens with base64, openssl and gunzip alone and holds its source's rows.
TEST(TablePackTest, ShippedTablesDecodeWithStandardTools) {
  // Joined with &&, so one missing program is enough to skip the test instead of failing it.
  if (Shell("command -v openssl && command -v base64 && command -v gunzip").exitCode != 0) {
    GTEST_SKIP() << "openssl, base64 or gunzip is not installed";
  }
  Json keys = Json::parse(ReadAll(Keys()));
  std::string key = Hex(keys["Table"]["Key"].get<std::string>());
  std::string iv = Hex(keys["Table"]["IV"].get<std::string>());
  int tables = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(SPINWARD_SOURCE_DIR) / "content/tables")) {
    std::string stem = entry.path().stem().string();
    fs::path packed = fs::path(SPINWARD_RESOURCES_DIR) / "Table" / (stem + ".txt");
    ASSERT_TRUE(fs::exists(packed)) << packed;
    // Undoes the envelope from the outside in: base64, then AES-128-CBC, then gzip. The pipeline's
    // exit code is gunzip's, the last stage.
    ToolRun run = Shell("base64 -d '" + packed.string() + "' | openssl enc -d -aes-128-cbc -K " + key + " -iv " + iv +
                    " | gunzip");
    ASSERT_EQ(run.exitCode, 0) << stem << ": " << run.output;
    Json decoded = Json::parse(run.output);
    Json source = Json::parse(ReadAll(entry.path()));
    EXPECT_EQ(decoded.size(), 2u) << stem << ": the payload holds its name and Items";
    EXPECT_EQ(decoded["Table"], stem);
    EXPECT_EQ(decoded["Items"], source["Items"]) << stem;
    ++tables;
  }
  // Also guards against a loop that checked too little. Adding a table to content/tables or
  // removing one means changing this number.
  EXPECT_EQ(tables, 16);
}

// Gives each test its own temporary folder, with sources under src and envelopes under out. SetUp
// makes just src; out is left to the tool.
class TablePackSources : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(dir_ / "src"); }

  ToolRun Pack(const std::string& name, const std::string& json) {
    // The stream is a temporary that closes at the end of this statement, so the source is
    // complete on disk before the tool starts. The file's stem matters: it names both the table
    // and the envelope.
    std::ofstream(dir_ / "src" / name, std::ios::binary) << json;
    return Shell("'" + Tool().string() + "' --keys '" + Keys().string() + "' --output '" + (dir_ / "out").string() +
                 "' '" + (dir_ / "src" / name).string() + "'");
  }
  // Must stay above dir_: members are initialised in the order they are declared, and dir_ refers
  // to this folder's path.
  sw::test::TempFolder folder_{"tablepack"};
  const fs::path& dir_ = folder_.Path();
};

// Role2 goes in by name and 102 by number; the game's own table class then reads the decoded text
// and finds both by their enumerators, 102 as Role3.
TEST_F(TablePackSources, AnEnumerationsIdentifiersMayBeNames) {
  ToolRun run = Pack("Unlock.json", R"({"Items": [{"ID": "Role2", "Factor": "CompleteLevel"}, {"ID": 102}]})");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  ToolRun back = Shell("'" + Tool().string() + "' --keys '" + Keys().string() + "' --decode '" +
                       (dir_ / "out/Unlock.txt").string() + "'");
  GTable::GTableUnlock unlocks;
  unlocks.InitData(back.output);
  EXPECT_EQ(unlocks.Info(GTable::UnlockID::Role2).Factor, GTable::UnlockFactor::CompleteLevel);
  EXPECT_TRUE(unlocks.Contains(GTable::UnlockID::Role3));
}

// The envelope is not a plain copy of the source: version is dropped, Table is added from the
// file's stem, and the second record's missing Name is not filled in.
TEST_F(TablePackSources, PacksAndDecodesBack) {
  ToolRun run = Pack("Pet.json", R"({"version": 1, "Items": [{"ID": 1, "Name": "小花"}, {"ID": 2}]})");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  ToolRun back = Shell("'" + Tool().string() + "' --keys '" + Keys().string() + "' --decode '" +
                   (dir_ / "out/Pet.txt").string() + "'");
  ASSERT_EQ(back.exitCode, 0) << back.output;
  EXPECT_EQ(Json::parse(back.output), Json::parse(R"({"Table": "Pet", "Items": [{"ID": 1, "Name": "小花"}, {"ID": 2}]})"));
}

// A bad source stops the build with the file, the place and the reason, and writes nothing.
TEST_F(TablePackSources, RejectsBadSources) {
  struct Case {
    std::string file, json, expected;
  };
  // A record without an ID counts as 0, so the two nameless-ID pets clash. Language is keyed by
  // Key instead: its records differ in ID and are still refused.
  const Case cases[] = {
      {"Monster.json", R"({"Items": [{"ID": 5}, {"ID": 6}, {"ID": 5, "HP": 2}]})",
       "Monster.json: /Items/2/ID: 5 is already the ID of /Items/0"},
      {"Pet.json", R"({"Items": [{"Name": "a"}, {"Name": "b"}]})", "Pet.json: /Items/1/ID: 0 is already the ID"},
      {"Language.json", R"({"Items": [{"Key": "hi", "ID": 1}, {"Key": "hi", "ID": 2}]})",
       "Language.json: /Items/1/Key: \"hi\" is already the Key of /Items/0"},
      {"Level.json", R"({"Items": [{"ID": "1"}]})", "Level.json: /Items/0/ID: expected an integer"},
      // An enumeration's identifiers may be names; a name and its number are one identity.
      {"Unlock.json", R"({"Items": [{"ID": "Role2"}, {"ID": 101}]})",
       "Unlock.json: /Items/1/ID: 101 is already the ID"},
      {"Unlock.json", R"({"Items": [{"ID": "Role9"}]})",
       "Unlock.json: /Items/0/ID: expected an integer or one of None, Role2, Role3"},
      {"Level.json", R"({"Items": [], "Extra": 1})", "Level.json: /Extra: unknown member"},
      {"Level.json", R"({"version": 1})", "Level.json: /Items: expected an array"},
      {"Level.json", R"({"Items": [1]})", "Level.json: /Items/0: expected a record object"},
      {"Level.json", R"({"Items": [)", "Level.json: not JSON"},
  };
  for (const Case& c : cases) {
    ToolRun run = Pack(c.file, c.json);
    // Exactly 1, so that a tool the shell can't find (127) or one that crashes doesn't pass for a
    // refusal.
    EXPECT_EQ(run.exitCode, 1) << c.json;
    EXPECT_NE(run.output.find(c.expected), std::string::npos) << run.output;
    // All cases share one out folder, so this holds only while no earlier case has packed a table
    // of the same name.
    EXPECT_FALSE(fs::exists(dir_ / "out" / (fs::path(c.file).stem().string() + ".txt"))) << c.json;
  }
}

}  // namespace
