/*
 * Helpers for clock and calendar arithmetic, rotations, hashing, powers of two, object trees and
 * coordinate conversion. The plain time calls count seconds since 1970-01-01 as the local calendar
 * and clock show them, so their day numbers change at local midnight; the UTC calls return the
 * device's epoch seconds. Overloads taking a timestamp apply no time zone, so pass local seconds
 * to get local days. Calls that read the clock or draw a seed go through the current engine.
 */
#include "shell/ZKTool.h"

#include <openssl/evp.h>

#include <chrono>
#include <cmath>

#include "platform/render/ClipCache.h"
#include "platform/scene/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/render/ClipPlayer.h"
#include "platform/device/Device.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiRect.h"
#include "shell/ZKString.h"

namespace {

constexpr int64_t kDay = 86400;

// Plain division rounds toward zero, which would put the second before 1970 in day 0; here -1 over
// 86400 gives -1.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Days from 1970-01-01 to a civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, int m, int d) {
  // Years are counted from March so that the leap day comes last; January and February belong to
  // the year before.
  y -= m <= 2;
  // The calendar repeats every 400 years, or 146097 days.
  const int64_t era = FloorDiv(y, 400);
  const int64_t yoe = y - era * 400;
  // With March as month 0, (153 * m + 2) / 5 is the number of days before month m: April gives 155
  // / 5 = 31.
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 719468 is the day count from 0000-03-01 to 1970-01-01, so 1970-01-01 itself comes out as 0.
  return era * 146097 + doe - 719468;
}

// Treats the wall-clock fields as if they had no offset, so the result differs from epoch seconds
// by the local offset.
int64_t LocalSeconds(const sw::LocalTime& t) {
  return DaysFromCivil(t.year, t.month, t.day) * kDay + t.hour * 3600 + t.minute * 60 + t.second;
}

// Sunday is 0. Adding 7 lifts the negative remainder of days before 1970: day -1 gives (-1 + 7 +
// 4) % 7 = 3, a Wednesday.
int WeekdayOfDay(int64_t day) { return static_cast<int>(((day % 7) + 7 + 4) % 7); }  // 1970-01-01 was a Thursday

// Lets the time texts show zero for a countdown that has already run out.
int64_t NonNegative(int64_t v) { return v < 0 ? 0 : v; }

}  // namespace

// ---- time ----

int ZKTool::TimeDay() { return static_cast<int>(FloorDiv(TimeSecondLong(), kDay)); }

int ZKTool::TimeDay(int64_t timestamp) { return static_cast<int>(FloorDiv(timestamp, kDay)); }

double ZKTool::TimeSecond() { return static_cast<double>(TimeSecondLong()); }

int32_t ZKTool::TimeSecondInt() { return static_cast<int32_t>(TimeSecondLong()); }

int64_t ZKTool::TimeSecondLong() { return LocalSeconds(sw::Engine::Get().Device().Now()); }

double ZKTool::UTCTimeSecond() { return static_cast<double>(UTCTimeSecondLong()); }

int32_t ZKTool::UTCTimeSecondInt() { return static_cast<int32_t>(UTCTimeSecondLong()); }

int64_t ZKTool::UTCTimeSecondLong() { return sw::Engine::Get().Device().Now().epochSeconds; }

int64_t ZKTool::TimeMillisecond() {
  // Whole seconds come from the device clock (which tests may set); the fraction from the wall.
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch());
  return TimeSecondLong() * 1000 + ms.count() % 1000;
}

// Local seconds at the coming midnight, comparable with TimeSecondLong but not with the UTC calls.
int64_t ZKTool::NextDayTimeStamp() { return (static_cast<int64_t>(TimeDay()) + 1) * kDay; }

// Seconds left until the next midnight, from 1 to 86400: a timestamp exactly on midnight gives the
// full day, not 0.
int64_t ZKTool::NextDayTimeRemind(int64_t timestamp) { return kDay - (timestamp - FloorDiv(timestamp, kDay) * kDay); }

int ZKTool::GetDayOfWeek() { return sw::Engine::Get().Device().Now().weekday; }

int ZKTool::GetDayOfWeek(int64_t _timestamp) { return WeekdayOfDay(FloorDiv(_timestamp, kDay)); }

bool ZKTool::IsMonday() { return GetDayOfWeek() == 1; }

int ZKTool::NextMondayTime() {
  int weekday = GetDayOfWeek();
  // Returns a day number, not seconds. The result lies strictly ahead: Sunday adds 1, Saturday 2,
  // and Monday itself 7.
  return TimeDay() + (weekday == 0 ? 1 : 8 - weekday);
}

int ZKTool::NextMondayTime(int64_t _timestamp) {
  int weekday = GetDayOfWeek(_timestamp);
  return TimeDay(_timestamp) + (weekday == 0 ? 1 : 8 - weekday);
}

std::string ZKTool::TimeShow() {
  sw::LocalTime now = sw::Engine::Get().Device().Now();
  return ZKString::Format("{0:D2}:{1:D2}", now.hour, now.minute);
}

std::string ZKTool::TimeText(int64_t _r_t) {
  int64_t t = NonNegative(_r_t);
  // Shows only the largest unit and drops the rest: 90000 gives "01d", 7200 "02h" and 125 "02:05".
  if (t >= kDay) return ZKString::Format("{0:D2}d", t / kDay);
  if (t >= 3600) return ZKString::Format("{0:D2}h", t / 3600);
  return ZKString::Format("{0:D2}:{1:D2}", t / 60, t % 60);
}

std::string ZKTool::TimeTextFullDay(int64_t _r_t) {
  int64_t t = NonNegative(_r_t);
  // 93784 seconds give "01:02:03:04". D2 is a minimum width, so 100 days print in full.
  return ZKString::Format("{0:D2}:{1:D2}:{2:D2}:{3:D2}", t / kDay, t % kDay / 3600, t % 3600 / 60, t % 60);
}

std::string ZKTool::TimeTextFullHour(int64_t _r_t) {
  int64_t t = NonNegative(_r_t);
  // Hours do not roll over into days: 90000 gives "25:00:00".
  return ZKString::Format("{0:D2}:{1:D2}:{2:D2}", t / 3600, t % 3600 / 60, t % 60);
}

std::string ZKTool::TimeTextFullMinute(int64_t _r_t) {
  int64_t t = NonNegative(_r_t);
  // Minutes run past 59: 3725 gives "62:05".
  return ZKString::Format("{0:D2}:{1:D2}", t / 60, t % 60);
}

uint64_t ZKTool::NewSeed() {
  // Drawn from the run's generator, so a seeded run shuffles the same way every time.
  sw::Random& global = sw::Engine::Get().Random();
  // Takes two draws from the shared generator, so each added call shifts the random results that
  // follow it.
  return (static_cast<uint64_t>(global.NextU32()) << 32) | global.NextU32();
}

// ---- vectors ----

sw::Vec3 ZKTool::RotateVector3(sw::Vec3 source, sw::Vec3 axis, float angle) {
  float len = std::sqrt(axis.x * axis.x + axis.y * axis.y + axis.z * axis.z);
  // An axis of nearly no length has no direction, and dividing by it would blow up. Other axes
  // need not be unit length.
  if (len < sw::kVecEpsilon) return source;
  const double kx = axis.x / len, ky = axis.y / len, kz = axis.z / len;
  const double a = angle * sw::kDegToRad, c = std::cos(a), s = std::sin(a);
  const double vx = source.x, vy = source.y, vz = source.z;
  const double dot = kx * vx + ky * vy + kz * vz;
  // Rodrigues: v cos + (k x v) sin + k (k . v)(1 - cos)
  return {static_cast<float>(vx * c + (ky * vz - kz * vy) * s + kx * dot * (1 - c)),
          static_cast<float>(vy * c + (kz * vx - kx * vz) * s + ky * dot * (1 - c)),
          static_cast<float>(vz * c + (kx * vy - ky * vx) * s + kz * dot * (1 - c))};
}

// Turns from the x axis toward the y axis for positive degrees: (1, 0) around the origin by 90
// gives about (0, 1).
sw::Vec2 ZKTool::RotateVector2(sw::Vec2 target, sw::Vec2 center, float angele) {
  const double a = angele * sw::kDegToRad, c = std::cos(a), s = std::sin(a);
  const double dx = target.x - center.x, dy = target.y - center.y;
  return {static_cast<float>(center.x + dx * c - dy * s), static_cast<float>(center.y + dy * c + dx * s)};
}

sw::Vec3 ZKTool::Vector3Add2(sw::Vec3 _v1, sw::Vec2 _v2) { return {_v1.x + _v2.x, _v1.y + _v2.y, _v1.z}; }

sw::Vec3 ZKTool::RotatePointAroundPivot(sw::Vec3 point, sw::Vec3 pivot, sw::Vec3 euler) {
  sw::Vec3 d{point.x - pivot.x, point.y - pivot.y, point.z - pivot.z};
  // Rotations do not commute, so the order z, x, y about the fixed axes matters.
  d = RotateVector3(d, {0, 0, 1}, euler.z);
  d = RotateVector3(d, {1, 0, 0}, euler.x);
  d = RotateVector3(d, {0, 1, 0}, euler.y);
  return {pivot.x + d.x, pivot.y + d.y, pivot.z + d.z};
}

bool ZKTool::IsInDistance2(sw::Vec2 p1, sw::Vec2 p2, float distance) {
  // Compares squares to avoid a root. The test is strict: a point exactly at `distance` is
  // outside.
  return (p1 - p2).SqrLength() < distance * distance;
}

// ---- numbers and hashes ----

std::string ZKTool::Md5Encrypt(std::string_view str) {
  return Md5Encrypt(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(str.data()), str.size()));
}

std::string ZKTool::Md5Encrypt(std::span<const uint8_t> bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  // A failed digest yields an empty string; a successful one gives 32 lower-case hex characters.
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr) != 1) return {};
  static const char* hex = "0123456789abcdef";
  std::string out;
  for (unsigned int i = 0; i < length; ++i) {
    out += hex[digest[i] >> 4];
    out += hex[digest[i] & 15];
  }
  return out;
}

// n & (n - 1) clears the lowest set bit: 8 & 7 is 0, but 6 & 5 is 4.
bool ZKTool::Is2Power(int n) { return n > 0 && (n & (n - 1)) == 0; }

// Smallest power of two not below n: 5 gives 8, and 8 stays 8. Values under 1 give 1, and the
// result stops at 2^30 because one more shift would overflow int.
int ZKTool::Get2powHigh(int n) {
  int p = 1;
  while (p < n && p < (1 << 30)) p <<= 1;
  return p;
}

int ZKTool::Get2powLow(int n) {
  // Zero and negatives have no power of two below them. The loop then compares with n / 2, so `p`
  // never has to be doubled past n.
  if (n < 1) return 0;
  int p = 1;
  while (p <= n / 2) p <<= 1;
  return p;
}

// ---- objects ----

bool ZKTool::IsInLayerMask(int layer, uint32_t mask) { return layer >= 0 && layer < 32 && ((mask >> layer) & 1u); }

// Recurses through the whole subtree and overwrites layers that children had of their own.
void ZKTool::SetLayer(sw::SceneObject& target, int layer) {
  target.SetLayer(layer);
  for (sw::SceneObject* child : target.Children()) SetLayer(*child, layer);
}

void ZKTool::SetTags(sw::SceneObject& target, const std::string& tag) {
  target.SetTag(tag);
  for (sw::SceneObject* child : target.Children()) SetTags(*child, tag);
}

std::vector<std::string> ZKTool::AnimationNames(const sw::ClipPlayer& ani) {
  std::vector<std::string> names;
  for (const std::string& path : ani.clips) {
    auto clip = ani.GetEngine().Clips().Load(path);
    // Falls back to the path when the clip does not load or has no name, so the result keeps one
    // entry per clip in the same order.
    names.push_back(clip && !clip->name.empty() ? clip->name : path);
  }
  return names;
}

// ---- coordinates ----

sw::Vec2 ZKTool::WorldToScreenPoint(const sw::Camera& camera, sw::Vec2 world) { return camera.WorldToScreen(world); }

sw::Vec2 ZKTool::ScreenToWorldPoint(const sw::Camera& camera, sw::Vec2 screen) { return camera.ScreenToWorld(screen); }

sw::Vec2 ZKTool::UIPointToScreenPoint(const sw::Canvas& canvas, sw::Vec2 uiPoint) { return canvas.CanvasToScreen(uiPoint); }

sw::Vec2 ZKTool::ScreenPointToUIPoint(const sw::Canvas& canvas, sw::Vec2 screen) { return canvas.ScreenToCanvas(screen); }

bool ZKTool::ScreenToUILocalPoint(const sw::UiRect& rect, sw::Vec2 screen, sw::Vec2& local) {
  return rect.ScreenToLocal(screen, local);
}
