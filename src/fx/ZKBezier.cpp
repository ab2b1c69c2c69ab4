/*
 * Blends neighbouring points by t until a single point is left; the list form does this in a
 * working copy, so the caller's points stay as they are.
 */
#include "fx/ZKBezier.h"

namespace {
sw::Vec3 Lerp(sw::Vec3 a, sw::Vec3 b, float t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}
}  // namespace

sw::Vec3 ZKBezier::Bezier(sw::Vec3 p0, sw::Vec3 p1, float t) {
  return {p0.x * (1 - t) + p1.x * t, p0.y * (1 - t) + p1.y * t, p0.z * (1 - t) + p1.z * t};
}

sw::Vec3 ZKBezier::Bezier(sw::Vec3 p0, sw::Vec3 p1, sw::Vec3 p2, float t) {
  return Lerp(Lerp(p0, p1, t), Lerp(p1, p2, t), t);
}

sw::Vec3 ZKBezier::Bezier(sw::Vec3 p0, sw::Vec3 p1, sw::Vec3 p2, sw::Vec3 p3, float t) {
  return Bezier(Lerp(p0, p1, t), Lerp(p1, p2, t), Lerp(p2, p3, t), t);
}

sw::Vec3 ZKBezier::Bezier(float t, const std::vector<sw::Vec3>& points) {
  if (points.empty()) return {};
  std::vector<sw::Vec3> level = points;
  for (size_t n = level.size(); n > 1; --n) {
    // Overwriting in place works because level[i + 1] is read before its own turn to change.
    for (size_t i = 0; i + 1 < n; ++i) level[i] = Lerp(level[i], level[i + 1], t);
  }
  return level[0];
}
