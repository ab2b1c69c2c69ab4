// The trace is one JSON line per happening, stamped with the engine's frame and time. Lines
// logged on other threads are queued and written at the end of the frame, so they never read
// the engine clock while the main thread moves it.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "platform/device/PrefStore.h"
#include "support/EngineFixture.h"

namespace sw::test {
namespace {

namespace fs = std::filesystem;

class TraceTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    path_ = (root_ / "trace.jsonl").string();
    ASSERT_TRUE(engine().GetTrace().Open(path_));
  }
  // The "log" lines of the trace whose text starts with `prefix`.
  std::vector<nlohmann::json> LogLines(std::string_view prefix) {
    std::vector<nlohmann::json> out;
    std::ifstream in(path_);
    for (std::string line; std::getline(in, line);) {
      auto j = nlohmann::json::parse(line);
      if (j["kind"] == "log" && j["text"].get<std::string>().rfind(prefix, 0) == 0) out.push_back(j);
    }
    return out;
  }
  std::vector<std::string> Texts(const std::vector<nlohmann::json>& lines) {
    std::vector<std::string> out;
    for (const auto& j : lines) out.push_back(j["text"]);
    return out;
  }
  std::string path_;
};

TEST_F(TraceTest, OtherThreadsLinesAreWrittenAtTheEndOfTheirFrame) {
  struct Logger : Component {
    void OnUpdate(float) override {
      if (Engine::Get().FrameCount() != 2) return;
      std::thread([] { Log::Info("x: from a worker"); }).join();
      Log::Info("x: main, update");
    }
    void OnLateUpdate(float) override {
      if (Engine::Get().FrameCount() == 2) Log::Info("x: main, late update");
    }
  };
  engine().CreateObject("Logger").AddComponent<Logger>();
  engine().RunFrames(3);

  auto lines = LogLines("x:");
  EXPECT_EQ(Texts(lines), (std::vector<std::string>{"x: main, update", "x: main, late update", "x: from a worker"}));
  for (const auto& j : lines) {
    EXPECT_EQ(j["frame"], 2) << j["text"];
    EXPECT_DOUBLE_EQ(j["t"].get<double>(), std::round(2.0 / 60 * 1e6) / 1e6) << j["text"];
  }
}

TEST_F(TraceTest, WorkerLoggingWhileFramesRunLosesNothingAndKeepsFramesInOrder) {
  constexpr int kLines = 300;
  std::atomic<bool> go{false};
  std::thread worker([&] {
    while (!go) std::this_thread::yield();
    for (int i = 0; i < kLines; ++i) Log::Debug("w: " + std::to_string(i));
  });
  go = true;
  for (int i = 0; i < 20; ++i) engine().Frame();
  worker.join();
  engine().GetTrace().Close();  // lines still queued after the last frame are written here

  auto lines = LogLines("w:");
  ASSERT_EQ(lines.size(), size_t{kLines});
  int64_t lastFrame = 0;
  for (int i = 0; i < kLines; ++i) {
    EXPECT_EQ(lines[size_t(i)]["text"], "w: " + std::to_string(i));
    int64_t frame = lines[size_t(i)]["frame"];
    EXPECT_GE(frame, lastFrame);
    lastFrame = frame;
  }
}

TEST_F(TraceTest, FailedPreferenceWriteOnTheWriterThreadLandsInTheFrame) {
  fs::path data = root_ / "data";
  engine().SetPrefs(std::make_unique<PrefStore>(data));
  engine().Frame();
  // A folder where the file goes makes the writer's rename fail, for root too.
  fs::create_directories(data / "prefs.json" / "blocked");
  engine().Prefs()->SetInt("coins", 7);
  EXPECT_FALSE(engine().Prefs()->Flush());
  EXPECT_TRUE(LogLines("PrefStore:").empty()) << "waits for the end of the frame";
  engine().Frame();
  auto lines = LogLines("PrefStore:");
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0]["frame"], 2);
  EXPECT_EQ(lines[0]["level"], "error");
  fs::remove_all(data / "prefs.json");
}

}  // namespace
}  // namespace sw::test
