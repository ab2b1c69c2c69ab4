/*
 * Implements the out-of-line part of the 2D maths: vector angles, colours, affine transforms and
 * scalar helpers. Public angles are in degrees and turn into radians only around the trigonometric
 * calls. Degenerate input such as a zero vector or a singular matrix gets a fixed result before
 * any division.
 */
#include "platform/core/Math.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

namespace sw {

float Vec2::Angle(Vec2 a, Vec2 b) {
  float denom = a.Length() * b.Length();
  if (denom < kVecEpsilon * kVecEpsilon) return 0;
  // Rounding can push the quotient slightly past 1 or -1, where acos gives NaN, so it is clamped
  // first.
  return std::acos(Clamp(Dot(a, b) / denom, -1.0f, 1.0f)) * kRadToDeg;
}

float Vec2::SignedAngle(Vec2 a, Vec2 b) {
  if (a.Length() < kVecEpsilon || b.Length() < kVecEpsilon) return 0;
  return std::atan2(Cross(a, b), Dot(a, b)) * kRadToDeg;
}

Color Color::Lerp(Color x, Color y, float t) {
  return {sw::Lerp(x.r, y.r, t), sw::Lerp(x.g, y.g, t), sw::Lerp(x.b, y.b, t), sw::Lerp(x.a, y.a, t)};
}

bool Color::FromHex(const char* text, Color& out) {
  if (!text || text[0] != '#') return false;
  size_t len = std::strlen(text + 1);
  if (len != 6 && len != 8) return false;
  // strtoul would also take a sign, leading spaces or a "0x" prefix, so each character must be a
  // hex digit first.
  for (size_t i = 1; i <= len; ++i) {
    if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
  }
  unsigned long v = std::strtoul(text + 1, nullptr, 16);
  // Six digits gain an opaque alpha byte: "#ff8000" becomes 0xff8000ff, giving r = 1, g = 128/255,
  // b = 0, a = 1.
  if (len == 6) v = (v << 8) | 0xff;
  out = {((v >> 24) & 0xff) / 255.0f, ((v >> 16) & 0xff) / 255.0f, ((v >> 8) & 0xff) / 255.0f,
         (v & 0xff) / 255.0f};
  return true;
}

// Points are scaled first, then rotated, then moved.
Affine2 Affine2::Make(Vec2 position, float rotationDeg, Vec2 scale) {
  float r = rotationDeg * kDegToRad;
  float cs = std::cos(r), sn = std::sin(r);
  return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, position.x, position.y};
}

// The product applies o first and this transform second, so a parent stands on the left of its
// child.
Affine2 Affine2::operator*(const Affine2& o) const {
  return {a * o.a + c * o.b,       b * o.a + d * o.b,       a * o.c + c * o.d,
          b * o.c + d * o.d,       a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine2 Affine2::Inverse() const {
  float det = a * d - b * c;
  if (std::fabs(det) < 1e-12f) return {};
  float inv = 1.0f / det;
  Affine2 r{d * inv, -b * inv, -c * inv, a * inv, 0, 0};
  // The new translation needs the inverted linear part, so r.a to r.d must be set before it.
  r.tx = -(r.a * tx + r.c * ty);
  r.ty = -(r.b * tx + r.d * ty);
  return r;
}

float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * t; }

float WrapAngle(float degrees) {
  // fmod keeps the sign, leaving a value between -360 and 360 that needs at most one turn: 270
  // becomes -90, and -180 becomes 180.
  float r = std::fmod(degrees, 360.0f);
  if (r <= -180.0f) r += 360.0f;
  if (r > 180.0f) r -= 360.0f;
  return r;
}

float RoundHalfEven(float v) {
  // nearbyint follows the rounding mode, which is round-to-nearest-even by default.
  return std::nearbyint(v);
}

int RoundHalfEvenToInt(float v) { return static_cast<int>(RoundHalfEven(v)); }

Vec2 Rotate(Vec2 v, float degrees) {
  float r = degrees * kDegToRad;
  float cs = std::cos(r), sn = std::sin(r);
  return {v.x * cs - v.y * sn, v.x * sn + v.y * cs};
}

Vec2 DirectionFromAngle(float degrees) { return Rotate({1, 0}, degrees); }

}  // namespace sw
