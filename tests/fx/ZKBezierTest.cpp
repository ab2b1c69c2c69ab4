/*
 * Checks the Bezier helper against a second, separately written evaluation of the same curves. The
 * fixed forms cover two to four points and the list form five, and lists too short for a curve are
 * tested apart.
 */
#include <gtest/gtest.h>

#include <vector>

#include "fx/ZKBezier.h"

namespace {

using sw::Vec3;

void ExpectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-5f);
  EXPECT_NEAR(a.y, b.y, 1e-5f);
  EXPECT_NEAR(a.z, b.z, 1e-5f);
}

// The Bernstein form, written out independently of the interpolation the helper uses.
Vec3 Bernstein(const std::vector<Vec3>& p, float t) {
  // Needs at least one point, since the unsigned size minus one would wrap on an empty list.
  const size_t n = p.size() - 1;
  Vec3 sum;
  for (size_t i = 0; i <= n; ++i) {
    float binom = 1;
    // Builds n over i one factor at a time: for n = 4 and i = 2 it goes 1, 3, then 3 * 4 / 2 = 6.
    for (size_t k = 1; k <= i; ++k) binom = binom * static_cast<float>(n - i + k) / static_cast<float>(k);
    // pow(0, 0) is 1, so at t = 0 the first point has the full weight.
    const float w = binom * std::pow(t, static_cast<float>(i)) * std::pow(1 - t, static_cast<float>(n - i));
    sum = {sum.x + p[i].x * w, sum.y + p[i].y * w, sum.z + p[i].z * w};
  }
  return sum;
}

TEST(ZKBezierTest, FixedDegreesAndTheListFormMatchTheBernsteinCurve) {
  const std::vector<Vec3> pts{{0, 0, 0}, {1, 3, -1}, {4, 2, 2}, {6, -1, 0}, {2, 5, 1}};
  for (float t : {0.f, 0.2f, 0.5f, 0.9f, 1.f}) {
    SCOPED_TRACE(t);
    ExpectNear(ZKBezier::Bezier(pts[0], pts[1], t), Bernstein({pts[0], pts[1]}, t));
    ExpectNear(ZKBezier::Bezier(pts[0], pts[1], pts[2], t), Bernstein({pts[0], pts[1], pts[2]}, t));
    ExpectNear(ZKBezier::Bezier(pts[0], pts[1], pts[2], pts[3], t), Bernstein({pts[0], pts[1], pts[2], pts[3]}, t));
    ExpectNear(ZKBezier::Bezier(t, pts), Bernstein(pts, t));
  }
  // The ends are the first and last points exactly.
  EXPECT_EQ(ZKBezier::Bezier(0.f, pts), pts.front());
  EXPECT_EQ(ZKBezier::Bezier(1.f, pts), pts.back());
}

TEST(ZKBezierTest, ShortListsGiveTheOriginOrTheirOnePoint) {
  EXPECT_EQ(ZKBezier::Bezier(0.5f, {}), Vec3());
  EXPECT_EQ(ZKBezier::Bezier(0.5f, {Vec3{2, 3, 4}}), (Vec3{2, 3, 4}));
}

}  // namespace
