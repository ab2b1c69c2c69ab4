/*
 * Checks how PXReport carries events to analytics.jsonl in the data folder and to the engine
 * trace. Events tracked before Init() wait in a queue, Init() delivers them in order, and later
 * ones go straight out. Events still queued when the report is destroyed are written then, marked
 * as unsent, so the tests use inner blocks to end a report at a chosen point. The device clock is
 * overridden where recorded times are compared.
 */
#include <gtest/gtest.h>

#include "ServicesFixture.h"

namespace sw::test {
namespace {

class PXReportTest : public ServicesFixture {};

TEST_F(PXReportTest, EventsBeforeTheStartAreDeliveredInOrderToTheFileAndTheTrace) {
  // 2026-03-04 05:06:07 UTC; the file shows local time, so compare with the device's reading.
  Device::SetClockOverride([] { return int64_t{1772600767}; });
  LocalTime local = Device::Now();
  char expected[32];
  std::snprintf(expected, sizeof expected, "%04d-%02d-%02dT%02d:%02d:%02d", local.year, local.month, local.day,
                local.hour, local.minute, local.second);

  PXReport report;
  report.TrackEvent(PXReportEvent::ads_show, {{PXReportEventProperties::args, "life"}});
  report.TrackEvent(PXReportEvent::game_pass);
  const auto file = dir_ / "data" / "analytics.jsonl";
  // Queued events stay in memory: the file does not appear before Init().
  EXPECT_FALSE(std::filesystem::exists(file));
  report.Init();
  report.TrackEvent(PXReportEvent::level_pass, {{"args", "3"}});

  auto lines = ReadLines(file);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], (nlohmann::json{{"event", "ads_show"}, {"properties", {{"args", "life"}}}, {"time", expected}}));
  EXPECT_EQ(lines[1]["event"], "game_pass");
  // An event without properties is written with an empty object, so readers can count on the key
  // being there.
  EXPECT_EQ(lines[1]["properties"], nlohmann::json::object());
  EXPECT_EQ(lines[2]["event"], "level_pass");
  EXPECT_EQ(lines[2]["properties"]["args"], "3");

  // TraceLines() closes the trace before reading it, so it has to come after the last event that
  // should be found there.
  auto traced = TraceLines("analytics");
  ASSERT_EQ(traced.size(), 3u);
  EXPECT_EQ(traced[0]["event"], "ads_show");
  EXPECT_EQ(traced[0]["properties"]["args"], "life");
  EXPECT_FALSE(traced[0].contains("time")) << "the trace reads no wall clock";
  EXPECT_EQ(traced[2]["event"], "level_pass");
}

TEST_F(PXReportTest, TheFileGrowsAcrossRuns) {
  {
    // The block destroys this report before StartEngine() replaces the engine it writes through.
    PXReport report;
    report.Init();
    report.TrackEvent("level_failure", {{"args", "2"}});
  }
  StartEngine();
  PXReport again;
  again.Init();
  again.TrackEvent("level_pass", {{"args", "2"}});
  auto lines = ReadLines(dir_ / "data" / "analytics.jsonl");
  // Two lines show that the second run appended to the file and did not start it afresh.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["event"], "level_failure");
  EXPECT_EQ(lines[1]["event"], "level_pass");
}

TEST_F(PXReportTest, EventsOfARunThatNeverStartedAreKeptMarkedUnsent) {
  Device::SetClockOverride([] { return int64_t{1772600767}; });
  // Read while the clock still stands at the first event's second, so it equals that event's time
  // exactly.
  const std::string recorded = AnalyticsTimeText();
  {
    PXReport report;
    report.TrackEvent(PXReportEvent::ads_show, {{PXReportEventProperties::args, "life"}});
    // Moves the clock one hour on between the events. Both are written only when the block ends,
    // so equal times would mean they were stamped at writing and not at recording.
    Device::SetClockOverride([] { return int64_t{1772600767 + 3600}; });
    report.TrackEvent(PXReportEvent::level_failure);
  }
  auto lines = ReadLines(dir_ / "data" / "analytics.jsonl");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], (nlohmann::json{
                          {"event", "ads_show"}, {"properties", {{"args", "life"}}}, {"time", recorded}, {"sent", false}}));
  EXPECT_EQ(lines[1]["event"], "level_failure");
  EXPECT_NE(lines[1]["time"], recorded) << "each keeps the time it was recorded";
  auto traced = TraceLines("analytics");
  ASSERT_EQ(traced.size(), 2u);
  EXPECT_EQ(traced[0]["sent"], false);

  // A run that started delivered its queue; nothing more is written at its end.
  {
    // The trace was closed by TraceLines() above, so this report is checked through the file
    // alone: its one event makes the third line.
    PXReport report;
    report.TrackEvent("game_pass");
    report.Init();
  }
  lines = ReadLines(dir_ / "data" / "analytics.jsonl");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_FALSE(lines[2].contains("sent"));
}

TEST_F(PXReportTest, WithoutADataFolderEventsReachTheTraceOnly) {
  // Without a preference store there is no data folder to write to, yet tracking must still work.
  engine().SetPrefs(nullptr);
  PXReport report;
  report.Init();
  report.TrackEvent("game_pass");
  EXPECT_EQ(TraceLines("analytics").size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "data" / "analytics.jsonl"));
}

}  // namespace
}  // namespace sw::test
