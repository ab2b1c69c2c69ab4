#pragma once
#include <array>

#include "platform/core/Math.h"

namespace sw {

// The distance between two shapes A and B. `normal` points from A toward B; moving B by
// normal * -distance (when overlapping) or A toward B by normal * distance (when apart) makes
// them touch. While they overlap, distance is minus the depth along the axis of least
// separation and the points are the deepest point of each shape across that axis, so the
// normal stays usable.
struct ColliderDistance {
  Vec2 pointA{};   // on A's outline (or A's deepest point inside B)
  Vec2 pointB{};   // on B's outline (or B's deepest point inside A)
  Vec2 normal{};
  float distance = 0;
  bool isOverlapped = false;  // distance <= 0: touching counts
  bool isValid = false;       // false when a collider takes no part in physics
};

struct PhysicsBounds {
  Vec2 lo{}, hi{};
  bool Overlaps(const PhysicsBounds& o) const {
    return lo.x <= o.hi.x && o.lo.x <= hi.x && lo.y <= o.hi.y && o.lo.y <= hi.y;
  }
};

// A convex shape in one frame: a circle, or a convex polygon of up to four counter-clockwise
// vertices with their outward edge normals (edge i runs from v[i] to v[i+1]).
struct PhysicsShape {
  static constexpr int kMaxVertices = 4;
  bool circle = true;
  bool aligned = false;  // a rectangle along the axes: its bounds are its shape
  int count = 0;
  Vec2 center{};
  float radius = 0;
  std::array<Vec2, kMaxVertices> v{};
  std::array<Vec2, kMaxVertices> n{};

  static PhysicsShape Circle(Vec2 center, float radius);
  // Any winding; a degenerate quad keeps a tiny area so its normals stay defined.
  static PhysicsShape Quad(const std::array<Vec2, 4>& corners);
  static PhysicsShape Box(Vec2 center, Vec2 size, float angleDegrees);

  // Rotates by (cos, sin), then translates.
  PhysicsShape Transformed(Vec2 translation, float cos, float sin) const;
  PhysicsBounds Bounds() const;
  // A point inside (or on) the shape yields itself.
  Vec2 ClosestPoint(Vec2 point) const;
  bool Contains(Vec2 point) const;
};

// Exact tests on the shapes as given (no skin). Shapes that touch overlap.
bool ShapesOverlap(const PhysicsShape& a, const PhysicsShape& b);
ColliderDistance ShapeDistance(const PhysicsShape& a, const PhysicsShape& b);

}  // namespace sw
