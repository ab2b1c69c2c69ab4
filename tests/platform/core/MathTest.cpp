/*
 * Checks the vector, angle, rounding, affine and colour helpers at the inputs where a plain
 * formula goes wrong: lengths near zero, halfway values, angles at the 180 degree seam, a matrix
 * with no inverse and malformed hex text. The tests are independent and share no state.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Math.h"

namespace sw {
namespace {

TEST(MathTest, ZeroVectorsHaveNoDirection) {
  EXPECT_EQ(Vec2{}.Normalized(), Vec2{});
  // The length is about 1.4e-7, not zero, yet it must still count as having no direction.
  EXPECT_EQ((Vec2{1e-7f, -1e-7f}).Normalized(), Vec2{});
  EXPECT_EQ(Vec2::SignedAngle({}, {1, 0}), 0);
  EXPECT_EQ(Vec2::Angle({1, 0}, {}), 0);
  Vec2 n = Vec2{3, 4}.Normalized();
  EXPECT_FLOAT_EQ(n.x, 0.6f);
  EXPECT_FLOAT_EQ(n.y, 0.8f);
}

TEST(MathTest, SignedAngleIsCounterClockwisePositive) {
  struct Case {
    Vec2 from, to;
    float degrees;
  };
  for (Case c : {Case{{1, 0}, {0, 1}, 90}, Case{{1, 0}, {0, -1}, -90}, Case{{0, 1}, {-1, 0}, 90},
                 Case{{1, 0}, {-1, 0}, 180}, Case{{1, 1}, {1, 1}, 0}}) {
    EXPECT_NEAR(Vec2::SignedAngle(c.from, c.to), c.degrees, 1e-4) << c.from.x << "," << c.from.y;
  }
}

TEST(MathTest, RoundHalfEven) {
  struct Case {
    float in;
    int out;
  };
  // Ties go to the even neighbour: 0.5 and -0.5 both give 0, while 1.5 gives 2.
  for (Case c : {Case{0.5f, 0}, Case{1.5f, 2}, Case{2.5f, 2}, Case{3.5f, 4}, Case{-0.5f, 0}, Case{-1.5f, -2},
                 Case{2.4f, 2}, Case{2.6f, 3}}) {
    EXPECT_EQ(RoundHalfEvenToInt(c.in), c.out) << c.in;
  }
}

TEST(MathTest, WrapAngleAndAffineInverse) {
  EXPECT_FLOAT_EQ(WrapAngle(190), -170);
  // Of the two equal ends of the range, 180 is the one returned.
  EXPECT_FLOAT_EQ(WrapAngle(-180), 180);
  EXPECT_FLOAT_EQ(WrapAngle(720), 0);
  Affine2 m = Affine2::Make({3, -2}, 30, {2, 0.5f});
  Vec2 p{1.25f, -4};
  Vec2 back = m.Inverse().Apply(m.Apply(p));
  EXPECT_NEAR(back.x, p.x, 1e-5);
  EXPECT_NEAR(back.y, p.y, 1e-5);
  // An x scale of 0 makes the determinant 0, and dividing by it would give infinities.
  Affine2 singular = Affine2::Make({1, 1}, 0, {0, 1}).Inverse();
  EXPECT_TRUE(std::isfinite(singular.a) && std::isfinite(singular.tx));
}

TEST(MathTest, ColorFromHex) {
  Color c;
  ASSERT_TRUE(Color::FromHex("#63cc5e", c));
  EXPECT_NEAR(c.r, 0x63 / 255.0f, 1e-6);
  EXPECT_EQ(c.a, 1);
  for (const char* bad : {"63cc5e", "#63cc5", "#zzzzzz", "", "#"}) EXPECT_FALSE(Color::FromHex(bad, c)) << bad;
}

}  // namespace
}  // namespace sw
