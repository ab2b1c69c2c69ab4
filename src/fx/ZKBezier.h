#pragma once
#include <vector>

#include "platform/core/Math.h"

// Bézier curves by repeated linear interpolation (de Casteljau). t runs from 0 (the first point)
// to 1 (the last).
class ZKBezier {
 public:
  static sw::Vec3 Bezier(sw::Vec3 p0, sw::Vec3 p1, float t);
  static sw::Vec3 Bezier(sw::Vec3 p0, sw::Vec3 p1, sw::Vec3 p2, float t);
  static sw::Vec3 Bezier(sw::Vec3 p0, sw::Vec3 p1, sw::Vec3 p2, sw::Vec3 p3, float t);
  // Any degree; the origin for an empty list.
  static sw::Vec3 Bezier(float t, const std::vector<sw::Vec3>& points);
};
