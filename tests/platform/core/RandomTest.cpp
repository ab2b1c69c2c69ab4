#include "platform/core/Random.h"

#include <algorithm>
#include <array>
#include <climits>
#include <vector>

#include <gtest/gtest.h>

namespace sw {
namespace {

TEST(RandomTest, SeedDecidesTheWholeSequence) {
  // Pinned output of xoshiro128** seeded through splitmix64: recorded runs
  // replay only while these stay the same.
  Random zero(0);
  EXPECT_EQ(zero.NextU32(), 0xdec9045du);
  EXPECT_EQ(zero.NextU32(), 0x9a089d75u);
  Random pinned(42);
  for (uint32_t expected : {0x69e85a2au, 0xf843fad0u, 0x0105185fu, 0x8a1f1ea6u}) {
    EXPECT_EQ(pinned.NextU32(), expected);
  }

  Random a(7), b(7), c(8);
  std::vector<uint32_t> first;
  bool differs = false;
  for (int i = 0; i < 1000; ++i) {
    uint32_t v = a.NextU32();
    first.push_back(v);
    EXPECT_EQ(v, b.NextU32());
    differs = differs || v != c.NextU32();
  }
  EXPECT_TRUE(differs);

  a.Seed(7);  // reseeding restarts the sequence
  for (uint32_t v : first) ASSERT_EQ(a.NextU32(), v);
}

TEST(RandomTest, DrawsStayInBounds) {
  Random r(1);
  bool sawMin = false, sawMaxMinusOne = false;
  for (int i = 0; i < 100000; ++i) {
    int v = r.Range(-3, 4);
    ASSERT_GE(v, -3);
    ASSERT_LT(v, 4);
    sawMin = sawMin || v == -3;
    sawMaxMinusOne = sawMaxMinusOne || v == 3;

    float f = r.Value();
    ASSERT_GE(f, 0.f);
    ASSERT_LE(f, 1.f);
    float g = r.Range(0.1f, 0.7f);
    ASSERT_GE(g, 0.1f);
    ASSERT_LE(g, 0.7f);
    ASSERT_LE(r.InsideUnitCircle().SqrLength(), 1.f);
  }
  EXPECT_TRUE(sawMin);
  EXPECT_TRUE(sawMaxMinusOne);

  EXPECT_EQ(r.Range(5, 5), 5);
  EXPECT_EQ(r.Range(5, 2), 5);
  EXPECT_EQ(r.Range(2.5f, 2.5f), 2.5f);
  for (int i = 0; i < 1000; ++i) {
    int wide = r.Range(INT_MIN, INT_MAX);
    ASSERT_LT(wide, INT_MAX);
    int one = r.Range(INT_MAX - 1, INT_MAX);
    ASSERT_EQ(one, INT_MAX - 1);
  }
}

TEST(RandomTest, FloatRangeReachesBothEnds) {
  // Value() has 2^24 equally likely steps from 0 to 1 inclusive, so within
  // 8 * 2^24 draws each end turns up about eight times.
  Random r(3);
  bool sawZero = false, sawOne = false;
  for (int i = 0; i < 8 * (1 << 24) && !(sawZero && sawOne); ++i) {
    float v = r.Value();
    sawZero = sawZero || v == 0.f;
    sawOne = sawOne || v == 1.f;
  }
  EXPECT_TRUE(sawZero);
  EXPECT_TRUE(sawOne);
}

TEST(RandomTest, DrawsAreRoughlyUniform) {
  Random r(99);
  constexpr int kDraws = 100000;
  constexpr int kBuckets = 10;
  std::array<int, kBuckets> ints{}, floats{}, ring{}, quadrant{};
  for (int i = 0; i < kDraws; ++i) {
    ++ints[r.Range(0, kBuckets)];
    ++floats[std::min(static_cast<int>(r.Value() * kBuckets), kBuckets - 1)];
    Vec2 p = r.InsideUnitCircle();
    // Equal-area rings: r^2 is uniform in [0, 1] for a uniform disc.
    ++ring[std::min(static_cast<int>(p.SqrLength() * kBuckets), kBuckets - 1)];
    ++quadrant[(p.x >= 0 ? 0 : 1) + (p.y >= 0 ? 0 : 2)];
  }
  // Expected 10000 per bucket, standard deviation about 95: 5% is over 5 sigma.
  for (int b = 0; b < kBuckets; ++b) {
    EXPECT_NEAR(ints[b], kDraws / kBuckets, kDraws / kBuckets / 20) << "int bucket " << b;
    EXPECT_NEAR(floats[b], kDraws / kBuckets, kDraws / kBuckets / 20) << "float bucket " << b;
    EXPECT_NEAR(ring[b], kDraws / kBuckets, kDraws / kBuckets / 20) << "ring " << b;
  }
  for (int q = 0; q < 4; ++q) EXPECT_NEAR(quadrant[q], kDraws / 4, kDraws / 4 / 20) << "quadrant " << q;
}

}  // namespace
}  // namespace sw
