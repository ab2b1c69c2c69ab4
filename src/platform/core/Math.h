#pragma once
#include <cmath>
#include <cstdint>

namespace sw {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;
// Below this length a vector counts as zero and has no direction.
inline constexpr float kVecEpsilon = 1e-5f;

struct Vec2 {
  float x = 0, y = 0;

  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  constexpr Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
  constexpr bool operator==(const Vec2&) const = default;

  float Length() const { return std::sqrt(x * x + y * y); }
  constexpr float SqrLength() const { return x * x + y * y; }
  // A (near-)zero vector normalises to zero, never to NaN.
  Vec2 Normalized() const {
    float len = Length();
    return len < kVecEpsilon ? Vec2{} : Vec2{x / len, y / len};
  }
  static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
  static constexpr float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
  static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
  static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
  // Angle in degrees from a to b, in [0, 180]; 0 when either is zero.
  static float Angle(Vec2 a, Vec2 b);
  // Angle in degrees from a to b, counter-clockwise positive, in (-180, 180]; 0 when either is zero.
  static float SignedAngle(Vec2 a, Vec2 b);
};

inline constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}
  constexpr Vec2 xy() const { return {x, y}; }
  constexpr bool operator==(const Vec3&) const = default;
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static Color Lerp(Color a, Color b, float t);
  // "#rrggbb" or "#rrggbbaa"; false when the text is not such a colour.
  static bool FromHex(const char* text, Color& out);
};

// 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Affine2 Make(Vec2 position, float rotationDeg, Vec2 scale);
  Affine2 operator*(const Affine2& o) const;
  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  // Identity when the transform is singular (a zero scale), so no NaN escapes.
  Affine2 Inverse() const;
};

float Clamp(float v, float lo, float hi);
float Clamp01(float v);
float Lerp(float a, float b, float t);
// Wraps an angle in degrees into (-180, 180].
float WrapAngle(float degrees);
// Rounds halves to the even integer (2.5 -> 2, 3.5 -> 4).
float RoundHalfEven(float v);
int RoundHalfEvenToInt(float v);
// NaN and infinities become the fallback, so they never reach a transform or the physics.
inline float Finite(float v, float fallback = 0) { return std::isfinite(v) ? v : fallback; }
inline Vec2 Finite(Vec2 v) { return {Finite(v.x), Finite(v.y)}; }
Vec2 Rotate(Vec2 v, float degrees);
Vec2 DirectionFromAngle(float degrees);

}  // namespace sw
