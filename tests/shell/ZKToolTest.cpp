/*
 * Checks general helpers for local calendar time, duration texts, shuffling, rotations, hashing,
 * layers and camera coordinates. The calendar tests fix both the process time zone and the
 * engine's device clock, so their results do not depend on the machine. Time stamps in these
 * helpers count local seconds, that is UTC plus the zone offset, which makes a day number a plain
 * division by 86400. Clock and random source come from the engine and not from arguments, so an
 * engine must exist when those helpers run.
 */
#include "shell/ZKTool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>

#include "platform/render/Camera.h"
#include "platform/device/Device.h"
#include "platform/scene/Engine.h"
#include "shell/ShellFixture.h"

namespace {

// Local time is Tokyo's (UTC+9) with the device clock at a chosen instant.
class ZKToolClock : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* tz = std::getenv("TZ");
    // Copied at once because setenv may invalidate the pointer; hadTz_ keeps an unset variable
    // apart from an empty one.
    savedTz_ = tz ? tz : "";
    hadTz_ = tz != nullptr;
    // The sign in a POSIX zone string is reversed: UTC-9 means nine hours ahead of UTC.
    setenv("TZ", "UTC-9", 1);
    tzset();
  }
  void TearDown() override {
    if (hadTz_) setenv("TZ", savedTz_.c_str(), 1);
    else unsetenv("TZ");
    // The C library picks up the changed variable here, so each change of TZ is followed by this
    // call.
    tzset();
  }
  void At(int64_t epoch) {
    // epoch is captured by value because the override outlives this call. It is in UTC seconds.
    engine_.Device().SetClockOverride([epoch] { return epoch; });
  }

  // 2024-03-11 00:00 in Tokyo, a Monday; day number 19793.
  static constexpr int64_t kMondayMidnight = 1710082800;
  sw::Engine engine_;  // the run's device clock
  std::string savedTz_;
  bool hadTz_ = false;
};

TEST_F(ZKToolClock, TheDayNumberChangesAtLocalMidnight) {
  // One second earlier it is still Sunday, day 19792, and the next day starts at 19793 * 86400 in
  // local seconds.
  At(kMondayMidnight - 1);
  EXPECT_EQ(ZKTool::TimeDay(), 19792);
  EXPECT_EQ(ZKTool::GetDayOfWeek(), 0);
  EXPECT_EQ(ZKTool::NextMondayTime(), 19793) << "Sunday: tomorrow";
  EXPECT_EQ(ZKTool::NextDayTimeStamp(), 19793LL * 86400);
  EXPECT_EQ(ZKTool::TimeShow(), "23:59");
  At(kMondayMidnight);
  EXPECT_EQ(ZKTool::TimeDay(), 19793);
  EXPECT_TRUE(ZKTool::IsMonday());
  EXPECT_EQ(ZKTool::NextMondayTime(), 19800) << "Monday: a week later";
  // Adding 9 * 3600 gives 1710115200, which is exactly 19793 * 86400.
  EXPECT_EQ(ZKTool::TimeSecondLong(), kMondayMidnight + 9 * 3600);
  EXPECT_EQ(ZKTool::UTCTimeSecondLong(), kMondayMidnight);
  EXPECT_EQ(ZKTool::TimeShow(), "00:00");
  EXPECT_EQ(ZKTool::TimeMillisecond() / 1000, ZKTool::TimeSecondLong());
}

TEST_F(ZKToolClock, TimeStampsCountInLocalSeconds) {
  // Already in local seconds, so neither the zone nor the clock enters the results below.
  const int64_t saturdayNoon = 19791LL * 86400 + 12 * 3600;  // 2024-03-09 12:00
  EXPECT_EQ(ZKTool::TimeDay(saturdayNoon), 19791);
  EXPECT_EQ(ZKTool::GetDayOfWeek(saturdayNoon), 6);
  EXPECT_EQ(ZKTool::NextMondayTime(saturdayNoon), 19793);
  // From noon to midnight 12 hours are left, given in seconds.
  EXPECT_EQ(ZKTool::NextDayTimeRemind(saturdayNoon), 12 * 3600);
  EXPECT_EQ(ZKTool::GetDayOfWeek(0), 4) << "1970-01-01 was a Thursday";
}

TEST(ZKToolTest, DurationTexts) {
  // TimeText shows only the largest unit, rounded down: 90000 s is a day and an hour but reads
  // "01d". Under an hour it switches to minutes and seconds, and negative input counts as zero.
  // The full forms let their first unit run on, so 90000 s is 25 hours and 3725 s is 62 minutes
  // and 5 seconds.
  const std::pair<std::string, std::string> cases[] = {
      {ZKTool::TimeText(90000), "01d"},          {ZKTool::TimeText(86399), "23h"},
      {ZKTool::TimeText(3600), "01h"},           {ZKTool::TimeText(125), "02:05"},
      {ZKTool::TimeText(-5), "00:00"},           {ZKTool::TimeTextFullDay(90061), "01:01:01:01"},
      {ZKTool::TimeTextFullHour(3725), "01:02:05"}, {ZKTool::TimeTextFullHour(90000), "25:00:00"},
      {ZKTool::TimeTextFullMinute(3725), "62:05"},
  };
  for (const auto& [got, expected] : cases) EXPECT_EQ(got, expected);
}

TEST(ZKToolTest, ListRandomKeepsItsDraw) {
  // Unused by name at first, but ListRandom needs a live engine to draw from.
  sw::Engine engine;
  std::vector<int> empty;
  ZKTool::ListRandom(empty);
  EXPECT_TRUE(empty.empty());
  std::vector<int> one{7};
  ZKTool::ListRandom(one);
  EXPECT_EQ(one, std::vector<int>{7});
  // With two elements j can only be 0: position 1 always swaps with 0.
  for (int i = 0; i < 5; ++i) {
    std::vector<std::string> two{"a", "b"};
    ZKTool::ListRandom(two);
    EXPECT_EQ(two, (std::vector<std::string>{"b", "a"}));
  }
  std::vector<int> many{1, 2, 3, 4, 5, 6, 7, 8};
  engine.Random().Seed(11);
  ZKTool::ListRandom(many);
  std::vector<int> again{1, 2, 3, 4, 5, 6, 7, 8};
  // Drawing advances the generator, so it is seeded again to repeat the same sequence.
  engine.Random().Seed(11);
  ZKTool::ListRandom(again);
  EXPECT_EQ(many, again) << "a seeded run shuffles the same way";
  // Sorting shows that the shuffle neither lost nor repeated an element.
  std::sort(many.begin(), many.end());
  EXPECT_EQ(many, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

// Rotations go through floating point, so components are compared within a tolerance.
void ExpectNear(sw::Vec3 a, sw::Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-5f);
  EXPECT_NEAR(a.y, b.y, 1e-5f);
  EXPECT_NEAR(a.z, b.z, 1e-5f);
}

TEST(ZKToolTest, Rotations) {
  // Positive angles turn counter-clockwise, taking the x axis to the y axis.
  sw::Vec2 r = ZKTool::RotateVector2({1, 0}, {0, 0}, 90);
  EXPECT_NEAR(r.x, 0, 1e-6f);
  EXPECT_NEAR(r.y, 1, 1e-6f);
  // The second argument is the pivot: the offset (1, 0) turns to (-1, 0), and adding (1, 1) gives
  // (0, 1).
  r = ZKTool::RotateVector2({2, 1}, {1, 1}, 180);
  EXPECT_NEAR(r.x, 0, 1e-6f);
  EXPECT_NEAR(r.y, 1, 1e-6f);
  ExpectNear(ZKTool::RotateVector3({0, 1, 0}, {0, 0, 1}, 30), {-0.5f, 0.8660254f, 0});
  // The axis need not have unit length; a zero axis, as in the next call, leaves the vector
  // unchanged.
  ExpectNear(ZKTool::RotateVector3({0, 1, 0}, {2, 0, 0}, 90), {0, 0, 1});
  ExpectNear(ZKTool::RotateVector3({3, 4, 5}, {0, 0, 0}, 90), {3, 4, 5});
  ExpectNear(ZKTool::RotatePointAroundPivot({2, 1, 0}, {1, 1, 0}, {0, 0, 90}), {1, 2, 0});
  // The z turn comes first and takes the point to (0, 1, 0), which the y turn leaves alone. The
  // other order would end at (0, 0, -1).
  ExpectNear(ZKTool::RotatePointAroundPivot({1, 0, 0}, {0, 0, 0}, {0, 90, 90}), {0, 1, 0});
  ExpectNear(ZKTool::Vector3Add2({1, 2, 3}, {10, 20}), {11, 22, 3});
  // The points are exactly 5 apart, so the limit itself does not count as within the distance.
  EXPECT_FALSE(ZKTool::IsInDistance2({0, 0}, {3, 4}, 5));
  EXPECT_TRUE(ZKTool::IsInDistance2({0, 0}, {3, 4}, 5.01f));
}

TEST(ZKToolTest, HashesAndPowersOfTwo) {
  EXPECT_EQ(ZKTool::Md5Encrypt(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(ZKTool::Md5Encrypt("abc"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(ZKTool::Md5Encrypt("星"), "d1cde6adff1b4c048301d7e6c9591150");
  // The columns are the input, whether it is a power of two, the nearest power at or above it and
  // the nearest at or below it. Zero and negative inputs give 1 and 0.
  for (auto [n, power, high, low] : {std::tuple{-4, false, 1, 0}, {0, false, 1, 0}, {1, true, 1, 1}, {3, false, 4, 2},
                                     {64, true, 64, 64}, {65, false, 128, 64}}) {
    EXPECT_EQ(ZKTool::Is2Power(n), power) << n;
    EXPECT_EQ(ZKTool::Get2powHigh(n), high) << n;
    EXPECT_EQ(ZKTool::Get2powLow(n), low) << n;
  }
  EXPECT_TRUE(ZKTool::IsInLayerMask(3, 0b1000));
  EXPECT_FALSE(ZKTool::IsInLayerMask(2, 0b1000));
  // Layers outside 0 to 31 are refused even with every bit set; shifting a 32-bit value by such an
  // amount is undefined in C++.
  EXPECT_FALSE(ZKTool::IsInLayerMask(32, 0xffffffffu));
  EXPECT_FALSE(ZKTool::IsInLayerMask(-1, 0xffffffffu));
  std::vector<int> original{1, 2};
  std::vector<int> copy = ZKTool::CloneClass(original);
  copy[0] = 9;
  EXPECT_EQ(original[0], 1);
}

class ZKToolObjects : public sw::test::ShellFixture {};

TEST_F(ZKToolObjects, LayersAndCoordinates) {
  sw::SceneObject& root = engine().CreateObject("Root");
  sw::SceneObject& child = engine().CreateObject("Child", &root);
  sw::SceneObject& grandchild = engine().CreateObject("Grandchild", &child);
  ZKTool::SetLayer(root, 5);
  EXPECT_EQ(root.Layer(), 5);
  EXPECT_EQ(grandchild.Layer(), 5);
  // Tagging starts at the given object and goes down to its descendants, so the root above it
  // keeps its empty tag.
  ZKTool::SetTags(child, "Weapon");
  EXPECT_EQ(root.Tag(), "");
  EXPECT_EQ(child.Tag(), "Weapon");
  EXPECT_EQ(grandchild.Tag(), "Weapon");

  auto& camera = engine().CreateObject("Camera").AddComponent<sw::Camera>();
  sw::Vec2 centre = ZKTool::WorldToScreenPoint(camera, {0, 0});
  EXPECT_NEAR(centre.x, 540, 1e-3f);
  EXPECT_NEAR(centre.y, 960, 1e-3f);
  // The point is 100 pixels right of the centre (540, 960) and 100 above it, since screen y grows
  // downwards. It maps to (1, 1), so 100 pixels make one world unit.
  sw::Vec2 world = ZKTool::ScreenToWorldPoint(camera, {640, 860});
  EXPECT_NEAR(world.x, 1, 1e-4f);
  EXPECT_NEAR(world.y, 1, 1e-4f);
}

}  // namespace
