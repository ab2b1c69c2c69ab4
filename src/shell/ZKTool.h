#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Random.h"

namespace sw {
class Camera;
class Canvas;
class ClipPlayer;
class SceneObject;
class UiRect;
}  // namespace sw

// Shared helpers: calendar day numbers and time stamps on the device's local clock, vector
// rotation, list shuffling, powers of two, hashing, layers and coordinate conversions.
//
// "Local seconds" count from 1970-01-01 00:00 local time to a local time, so the day number is
// local seconds / 86400 and a new day begins at local midnight.
class ZKTool {
 public:
  // ---- time ----
  static int TimeDay();                       // whole days to the current local time
  static int TimeDay(int64_t timestamp);      // whole days in a number of seconds
  static double TimeSecond();                 // local seconds now
  static int32_t TimeSecondInt();
  static int64_t TimeSecondLong();
  static double UTCTimeSecond();              // seconds since the Unix epoch
  static int32_t UTCTimeSecondInt();
  static int64_t UTCTimeSecondLong();
  static int64_t TimeMillisecond();           // local milliseconds now
  static int64_t GetTimestamp() { return TimeMillisecond(); }
  static int64_t NextDayTimeStamp();          // local seconds at the coming midnight
  static int64_t NextDayTimeRemind(int64_t timestamp);  // seconds from a local time stamp to the next midnight
  static int GetDayOfWeek();                  // Sunday 0 ... Saturday 6
  static int GetDayOfWeek(int64_t _timestamp);
  static bool IsMonday();
  static int NextMondayTime();                // day number of the next Monday
  static int NextMondayTime(int64_t _timestamp);
  static std::string TimeShow();              // "HH:MM" now
  static std::string TimeText(int64_t _r_t);  // "02d", "05h" or "MM:SS"
  static std::string TimeTextFullDay(int64_t _r_t);     // "DD:HH:MM:SS"
  static std::string TimeTextFullHour(int64_t _r_t);    // "HH:MM:SS"
  static std::string TimeTextFullMinute(int64_t _r_t);  // "MM:SS"

  // ---- lists ----
  // Shuffles in place: for each position i, draws j in 0..n-2 with a generator made for this
  // call and swaps i and j when they differ (the last position is never drawn, so the shuffle is
  // biased, and kept so). A list of one element stays as it is.
  template <class T>
  static void ListRandom(std::vector<T>& sources) {
    const int n = static_cast<int>(sources.size());
    if (n < 2) return;
    sw::Random generator(NewSeed());
    for (int i = 0; i < n; ++i) {
      int j = generator.Range(0, n - 1);
      if (i != j) std::swap(sources[i], sources[j]);
    }
  }
  // A deep copy.
  template <class T>
  static T CloneClass(const T& obj) {
    return T(obj);
  }

  // ---- vectors ----
  // `source` rotated by `angle` degrees about `axis` (right-handed); a zero axis leaves it.
  static sw::Vec3 RotateVector3(sw::Vec3 source, sw::Vec3 axis, float angle);
  // The point rotated about `center` by `angele` degrees counter-clockwise.
  static sw::Vec2 RotateVector2(sw::Vec2 target, sw::Vec2 center, float angele);
  static sw::Vec3 Vector3Add2(sw::Vec3 _v1, sw::Vec2 _v2);
  // `point` rotated about `pivot` by Euler angles in degrees: z first, then x, then y.
  static sw::Vec3 RotatePointAroundPivot(sw::Vec3 point, sw::Vec3 pivot, sw::Vec3 euler);
  // The squared distance is below distance squared.
  static bool IsInDistance2(sw::Vec2 p1, sw::Vec2 p2, float distance);

  // ---- numbers and hashes ----
  static std::string Md5Encrypt(std::string_view str);  // 32 lower-case hex digits of the UTF-8 bytes
  static std::string Md5Encrypt(std::span<const uint8_t> bytes);
  static bool Is2Power(int n);
  static int Get2powHigh(int n);  // smallest power of two >= n (1 for n <= 1)
  static int Get2powLow(int n);   // largest power of two <= n (0 for n < 1)

  // ---- objects ----
  static bool IsInLayerMask(int layer, uint32_t mask);
  // The layer of the object and every descendant.
  static void SetLayer(sw::SceneObject& target, int layer);
  static void SetTags(sw::SceneObject& target, const std::string& tag);
  // The names of a clip player's clips, in its order.
  static std::vector<std::string> AnimationNames(const sw::ClipPlayer& ani);

  // ---- coordinates (screen: design pixels, origin top-left, y down) ----
  static sw::Vec2 WorldToScreenPoint(const sw::Camera& camera, sw::Vec2 world);
  static sw::Vec2 ScreenToWorldPoint(const sw::Camera& camera, sw::Vec2 screen);
  // Canvas units of a canvas <-> screen pixels.
  static sw::Vec2 UIPointToScreenPoint(const sw::Canvas& canvas, sw::Vec2 uiPoint);
  static sw::Vec2 ScreenPointToUIPoint(const sw::Canvas& canvas, sw::Vec2 screen);
  // A screen point in a rectangle's local space; false when the rectangle is on no canvas.
  static bool ScreenToUILocalPoint(const sw::UiRect& rect, sw::Vec2 screen, sw::Vec2& local);

 private:
  static uint64_t NewSeed();
};
