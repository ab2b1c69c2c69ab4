/*
 * Builds convex shapes and measures overlap, nearest points and separation between them, without
 * Box2D's skin. The builders establish what the tests rely on: counter-clockwise corners, outward
 * unit normals and a small minimum area. Overlap tests take the cheapest check that fits the pair
 * of shapes. Distances use the face of least penetration while shapes overlap and true nearest
 * points while they are apart, with Box2D's distance routine serving separated polygons.
 */
#include "platform/physics/PhysicsGeometry.h"

#include <box2d/b2_distance.h>

#include <algorithm>
#include <cfloat>

namespace sw {
namespace {

// Cores closer than this count as overlapping cores; the separating axis then comes from faces.
constexpr float kCoreTouch = 10.0f * FLT_EPSILON;
// Half the width given to a quad without area; its square is the area below which a quad counts as
// degenerate.
constexpr float kMinExtent = 1e-4f;

// A quarter turn clockwise, which points outward for a counter-clockwise polygon: the bottom edge
// (1, 0) gives (0, -1).
Vec2 Perp(Vec2 e) { return {e.y, -e.x}; }

// Shoelace sum: positive for counter-clockwise corners, negative for clockwise ones, so the sign
// tells the winding. The unit square gives 1 or -1.
float SignedArea(const std::array<Vec2, 4>& p) {
  float a = 0;
  for (int i = 0; i < 4; ++i) a += Vec2::Cross(p[static_cast<size_t>(i)], p[static_cast<size_t>((i + 1) % 4)]);
  return a * 0.5f;
}

Vec2 ClosestOnSegment(Vec2 a, Vec2 b, Vec2 p) {
  Vec2 e = b - a;
  float len2 = e.SqrLength();
  // Both ends coincide, and dividing by the squared length below would fail.
  if (len2 <= 0) return a;
  float t = Clamp(Vec2::Dot(p - a, e) / len2, 0.0f, 1.0f);
  return a + e * t;
}

// The face of `a` along whose normal `b` reaches out least, and that separation.
float MaxFaceSeparation(const PhysicsShape& a, const PhysicsShape& b, int& face) {
  float best = -FLT_MAX;
  face = 0;
  for (int i = 0; i < a.count; ++i) {
    Vec2 n = a.n[static_cast<size_t>(i)];
    Vec2 v = a.v[static_cast<size_t>(i)];
    float s = FLT_MAX;
    // The vertex of b deepest behind this face sets its separation. A positive result means the
    // face's line lies between the shapes.
    for (int j = 0; j < b.count; ++j) s = std::min(s, Vec2::Dot(n, b.v[static_cast<size_t>(j)] - v));
    if (s > best) {
      best = s;
      face = i;
    }
  }
  return best;
}

// The vertex of `s` reaching furthest along -dir.
Vec2 DeepestAlong(const PhysicsShape& s, Vec2 dir) {
  Vec2 best = s.v[0];
  float bestDot = Vec2::Dot(best, dir);
  for (int i = 1; i < s.count; ++i) {
    float d = Vec2::Dot(s.v[static_cast<size_t>(i)], dir);
    if (d < bestDot) {
      bestDot = d;
      best = s.v[static_cast<size_t>(i)];
    }
  }
  return best;
}

ColliderDistance Finish(Vec2 pa, Vec2 pb, Vec2 normal, float distance) {
  ColliderDistance d;
  d.pointA = pa;
  d.pointB = pb;
  d.normal = normal;
  d.distance = distance;
  d.isOverlapped = distance <= 0;
  d.isValid = true;
  return d;
}

ColliderDistance Swapped(ColliderDistance d) {
  std::swap(d.pointA, d.pointB);
  d.normal = -d.normal;
  return d;
}

// Circles at (0, 0) and (3, 0) with radius 1 give the points (1, 0) and (2, 0), normal (1, 0) and
// distance 1. Centres that coincide have no direction, so up is used.
ColliderDistance CircleCircle(const PhysicsShape& a, const PhysicsShape& b) {
  Vec2 delta = b.center - a.center;
  float len = delta.Length();
  Vec2 n = len > kCoreTouch ? delta / len : Vec2{0, 1};
  return Finish(a.center + n * a.radius, b.center - n * b.radius, n, len - a.radius - b.radius);
}

ColliderDistance PolygonCircle(const PhysicsShape& poly, const PhysicsShape& c) {
  if (!poly.Contains(c.center)) {
    Vec2 q = poly.ClosestPoint(c.center);
    Vec2 delta = c.center - q;
    float len = delta.Length();
    if (len > kCoreTouch) {
      Vec2 n = delta / len;
      return Finish(q, c.center - n * c.radius, n, len - c.radius);
    }
  }
  // The centre lies inside (or on) the polygon: leave through the nearest face.
  int face = 0;
  float best = -FLT_MAX;
  for (int i = 0; i < poly.count; ++i) {
    // Inside, the signed distances to the faces are zero or negative, and the largest belongs to
    // the nearest face. A centre 0.2 inside it with radius 0.5 gives a distance of -0.7.
    float s = Vec2::Dot(poly.n[static_cast<size_t>(i)], c.center - poly.v[static_cast<size_t>(i)]);
    if (s > best) {
      best = s;
      face = i;
    }
  }
  Vec2 n = poly.n[static_cast<size_t>(face)];
  return Finish(c.center - n * best, c.center - n * c.radius, n, best - c.radius);
}

ColliderDistance PolygonPolygon(const PhysicsShape& a, const PhysicsShape& b) {
  int faceA = 0, faceB = 0;
  float sepA = MaxFaceSeparation(a, b, faceA);
  float sepB = MaxFaceSeparation(b, a, faceB);
  // A positive separation proves the polygons apart, but corner to corner the face value is
  // smaller than the real distance, so Box2D finds the nearest points.
  if (std::max(sepA, sepB) > 0) {
    b2DistanceInput in;
    b2Vec2 va[PhysicsShape::kMaxVertices], vb[PhysicsShape::kMaxVertices];
    for (int i = 0; i < a.count; ++i) va[i].Set(a.v[static_cast<size_t>(i)].x, a.v[static_cast<size_t>(i)].y);
    for (int i = 0; i < b.count; ++i) vb[i].Set(b.v[static_cast<size_t>(i)].x, b.v[static_cast<size_t>(i)].y);
    in.proxyA.Set(va, a.count, 0);
    in.proxyB.Set(vb, b.count, 0);
    in.transformA.SetIdentity();
    in.transformB.SetIdentity();
    // Leaves out the skin radius Box2D adds to polygons, so the result is measured between the
    // given outlines.
    in.useRadii = false;
    b2SimplexCache cache;
    // b2Distance reads the cache as a starting guess; a zero count makes it start afresh.
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    Vec2 pa{out.pointA.x, out.pointA.y}, pb{out.pointB.x, out.pointB.y};
    // Points this close give no reliable direction, so a near-touch goes on to the face normals
    // below.
    if (out.distance > kCoreTouch) return Finish(pa, pb, (pb - pa) / out.distance, out.distance);
  }
  // Overlapping (or touching): the face axis of least penetration separates them.
  if (sepA >= sepB) {
    Vec2 n = a.n[static_cast<size_t>(faceA)];
    Vec2 pb = DeepestAlong(b, n);
    // sepA is zero or negative here, so subtracting it moves B's deepest vertex outward onto A's
    // face: at depth 0.1 the point shifts 0.1 along the normal.
    return Finish(pb - n * sepA, pb, n, sepA);
  }
  Vec2 n = b.n[static_cast<size_t>(faceB)];
  Vec2 pa = DeepestAlong(a, n);
  // This normal points out of B toward A, so it is negated to keep the A to B direction.
  return Finish(pa, pa - n * sepB, -n, sepB);
}

}  // namespace

PhysicsShape PhysicsShape::Circle(Vec2 center, float radius) {
  PhysicsShape s;
  s.circle = true;
  s.center = center;
  s.radius = std::max(0.0f, radius);
  return s;
}

PhysicsShape PhysicsShape::Quad(const std::array<Vec2, 4>& cornersIn) {
  std::array<Vec2, 4> p = cornersIn;
  float area = SignedArea(p);
  if (std::fabs(area) < kMinExtent * kMinExtent) {
    // A segment or a point: widen it across its length so it keeps an inside.
    Vec2 lo = p[0], hi = p[0];
    // The two corners furthest apart give the line that the degenerate quad collapses to.
    float far = 0;
    for (Vec2 q : p) {
      for (Vec2 r : p) {
        float d = (q - r).SqrLength();
        if (d > far) {
          far = d;
          lo = q;
          hi = r;
        }
      }
    }
    Vec2 dir = (hi - lo).Normalized();
    // All four corners coincide, so any direction serves; the result is a square with sides of
    // 2e-4 around the point.
    if (dir == Vec2{}) dir = {1, 0};
    Vec2 side = Vec2{-dir.y, dir.x} * kMinExtent;
    Vec2 along = dir * kMinExtent;
    p = {lo - along - side, hi + along - side, hi + along + side, lo - along + side};
    area = SignedArea(p);
  }
  // Corners mirrored by a negative scale arrive clockwise; Perp would then yield inward normals.
  if (area < 0) std::reverse(p.begin(), p.end());
  PhysicsShape s;
  s.circle = false;
  s.count = 4;
  s.v = p;
  Vec2 sum{};
  for (int i = 0; i < 4; ++i) {
    sum += p[static_cast<size_t>(i)];
    Vec2 e = p[static_cast<size_t>((i + 1) % 4)] - p[static_cast<size_t>(i)];
    Vec2 n = Perp(e).Normalized();
    s.n[static_cast<size_t>(i)] = n;
  }
  s.center = sum * 0.25f;
  // Compared exactly, and for either edge direction at the first corner, since an aligned shape is
  // later tested by its bounds alone.
  s.aligned = (p[0].y == p[1].y && p[1].x == p[2].x && p[2].y == p[3].y && p[3].x == p[0].x) ||
              (p[0].x == p[1].x && p[1].y == p[2].y && p[2].x == p[3].x && p[3].y == p[0].y);
  return s;
}

PhysicsShape PhysicsShape::Box(Vec2 center, Vec2 size, float angleDegrees) {
  Vec2 h{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f};
  std::array<Vec2, 4> c = {Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{h.x, h.y}, Vec2{-h.x, h.y}};
  for (Vec2& q : c) q = center + Rotate(q, angleDegrees);
  return Quad(c);
}

PhysicsShape PhysicsShape::Transformed(Vec2 t, float cs, float sn) const {
  auto rot = [cs, sn](Vec2 p) { return Vec2{cs * p.x - sn * p.y, sn * p.x + cs * p.y}; };
  PhysicsShape s = *this;
  // A rectangle stays on the axes only under a rotation by a multiple of a quarter turn, where the
  // sine or the cosine is exactly zero.
  s.aligned = aligned && (sn == 0 || cs == 0);
  s.center = rot(center) + t;
  for (int i = 0; i < count; ++i) {
    s.v[static_cast<size_t>(i)] = rot(v[static_cast<size_t>(i)]) + t;
    s.n[static_cast<size_t>(i)] = rot(n[static_cast<size_t>(i)]);
  }
  return s;
}

PhysicsBounds PhysicsShape::Bounds() const {
  if (circle) return {{center.x - radius, center.y - radius}, {center.x + radius, center.y + radius}};
  PhysicsBounds b{v[0], v[0]};
  for (int i = 1; i < count; ++i) {
    Vec2 p = v[static_cast<size_t>(i)];
    b.lo = {std::min(b.lo.x, p.x), std::min(b.lo.y, p.y)};
    b.hi = {std::max(b.hi.x, p.x), std::max(b.hi.y, p.y)};
  }
  return b;
}

bool PhysicsShape::Contains(Vec2 p) const {
  if (circle) return (p - center).SqrLength() <= radius * radius;
  for (int i = 0; i < count; ++i) {
    // Being in front of one face is enough to be outside; a point exactly on a face counts as
    // inside.
    if (Vec2::Dot(n[static_cast<size_t>(i)], p - v[static_cast<size_t>(i)]) > 0) return false;
  }
  return true;
}

Vec2 PhysicsShape::ClosestPoint(Vec2 p) const {
  if (circle) {
    Vec2 d = p - center;
    float len2 = d.SqrLength();
    if (len2 <= radius * radius) return p;
    return center + d * (radius / std::sqrt(len2));
  }
  if (Contains(p)) return p;
  Vec2 best = v[0];
  float bestD = FLT_MAX;
  for (int i = 0; i < count; ++i) {
    Vec2 q = ClosestOnSegment(v[static_cast<size_t>(i)], v[static_cast<size_t>((i + 1) % count)], p);
    float d = (q - p).SqrLength();
    if (d < bestD) {
      bestD = d;
      best = q;
    }
  }
  return best;
}

bool ShapesOverlap(const PhysicsShape& a, const PhysicsShape& b) {
  if (a.circle && b.circle) {
    float r = a.radius + b.radius;
    return (b.center - a.center).SqrLength() <= r * r;
  }
  // Circles leave the aligned flag false, so this branch sees two rectangles.
  if (a.aligned && b.aligned) return a.Bounds().Overlaps(b.Bounds());
  if (!a.circle && !b.circle) {
    int face = 0;
    if (MaxFaceSeparation(a, b, face) > 0) return false;
    return MaxFaceSeparation(b, a, face) <= 0;
  }
  const PhysicsShape& poly = a.circle ? b : a;
  const PhysicsShape& c = a.circle ? a : b;
  if (poly.aligned) {
    PhysicsBounds box = poly.Bounds();
    // Clamping the centre into the box gives the nearest point of the box, or the centre itself
    // when it is inside.
    Vec2 q{Clamp(c.center.x, box.lo.x, box.hi.x), Clamp(c.center.y, box.lo.y, box.hi.y)};
    return (q - c.center).SqrLength() <= c.radius * c.radius;
  }
  float maxSep = -FLT_MAX;
  for (int i = 0; i < poly.count; ++i) {
    maxSep = std::max(maxSep, Vec2::Dot(poly.n[static_cast<size_t>(i)], c.center - poly.v[static_cast<size_t>(i)]));
  }
  // The face separation is at most the real distance, so a value beyond the radius rules out
  // contact. Near a corner it is too small to confirm it: a centre 0.8 beyond both faces is about
  // 1.13 from the corner, so radius 1 misses.
  if (maxSep > c.radius) return false;
  if (maxSep <= 0) return true;
  return (poly.ClosestPoint(c.center) - c.center).SqrLength() <= c.radius * c.radius;
}

ColliderDistance ShapeDistance(const PhysicsShape& a, const PhysicsShape& b) {
  if (a.circle && b.circle) return CircleCircle(a, b);
  if (!a.circle && !b.circle) return PolygonPolygon(a, b);
  if (!a.circle) return PolygonCircle(a, b);
  return Swapped(PolygonCircle(b, a));
}

}  // namespace sw
