// Units built on the engine add their own fields to the "state" trace line.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/EngineFixture.h"

namespace sw::test {
namespace {

class EngineStateWriterTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    path_ = (root_ / "trace.jsonl").string();
    ASSERT_TRUE(engine().GetTrace().Open(path_));
  }
  std::vector<nlohmann::json> StateLines() {
    // The trace is closed before the file is read back, so a test calls this after its last frame.
    engine().GetTrace().Close();
    std::vector<nlohmann::json> out;
    std::ifstream in(path_);
    for (std::string line; std::getline(in, line);) {
      auto j = nlohmann::json::parse(line);
      if (j["kind"] == "state") out.push_back(j);
    }
    return out;
  }
  std::string path_;
};

TEST_F(EngineStateWriterTest, WritersAddFieldsInOrderUntilRemoved) {
  int calls = 0;
  const int first = engine().AddStateWriter([&](nlohmann::json& f) {
    ++calls;
    f["order"] = "first";
    EXPECT_TRUE(f.contains("objects"));  // the engine's own fields come first
  });
  engine().AddStateWriter([](nlohmann::json& f) { f["order"] = f.value("order", std::string()) + ",second"; });
  // The two runs end at 1.05 s and 2.05 s, and one state line is expected from each, so the
  // removal between them falls after the first line and before the second.
  engine().RunSeconds(1.05);
  engine().RemoveStateWriter(first);
  engine().RemoveStateWriter(12345);  // unknown: nothing
  engine().RunSeconds(1);
  auto lines = StateLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["order"], "first,second");
  // With the first writer gone nothing has set "order", so value() falls back to an empty string
  // before ",second" is appended.
  EXPECT_EQ(lines[1]["order"], ",second");
  EXPECT_EQ(calls, 1);
}

TEST_F(EngineStateWriterTest, AWriterMayRemoveItselfOrAddAnotherWhileWriting) {
  int self = 0;
  int added = 0;
  // The id is known only once AddStateWriter returns, so the lambda captures self by reference and
  // reads it later, when a line is written.
  self = engine().AddStateWriter([&](nlohmann::json& f) {
    f["self"] = true;
    engine().RemoveStateWriter(self);
    // Joins from the next line on; the list may grow under the running writer.
    for (int i = 0; i < 8; ++i) engine().AddStateWriter([&added](nlohmann::json& g) { g["added"] = ++added; });
  });
  engine().RunSeconds(2.05);
  auto lines = StateLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(lines[0].contains("self"));
  EXPECT_FALSE(lines[0].contains("added"));
  EXPECT_FALSE(lines[1].contains("self"));
  // Eight writers share one counter and overwrite the same key, so a single pass over them leaves
  // 8. Had they run in the first line too, this would be 16.
  EXPECT_EQ(lines[1]["added"], 8);
}

}  // namespace
}  // namespace sw::test
