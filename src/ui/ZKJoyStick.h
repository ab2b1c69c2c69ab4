#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/ObjectRef.h"
#include "platform/scene/Routine.h"
#include "platform/ui/UiPointerReceiver.h"

namespace sw {
class Camera;
class Canvas;
class UiRect;
}  // namespace sw

// The on-screen stick: a touch on its area shows the base (where the thumb lands, or at its place
// when fixed) and the knob, which follows the finger within the base's radius. The direction from
// the base's centre, snapped to the player's direction count, is posted as "M_JOY_DIRECTION"
// (a Vec2: a unit vector, or (0, 0) in the dead zone and at the end); the stick never talks to
// whoever steers. It follows the first pointer that touches it until that pointer lifts.
//
// On a desktop the arrow keys and WASD push the stick to its rim in their direction (two keys
// make a diagonal), with the same snapping and events. A pointer on the stick wins over the keys:
// keys still held when it lifts take over again. Keys start nothing while something covers the
// stick (a screen, the touch blocker of a scene switch), as a finger could not reach it either.
//
// Positions are local to `joyParent` (the touch area), in canvas units; the base and the knob
// are children of it.
class ZKJoyStick : public sw::UiPointerReceiver {
 public:
  static constexpr std::string_view M_JOY_BEGIN = "M_JOY_BEGIN";
  static constexpr std::string_view M_JOY_END = "M_JOY_END";
  static constexpr std::string_view M_JOY_DIRECTION = "M_JOY_DIRECTION";  // Vec2
  // Heard: ends the stick as a release does, without "M_JOY_END".
  static constexpr std::string_view M_JOY_RESET = "M_JOY_RESET";

  // Directions counted when the stored count is not above 0.
  static constexpr int kDefaultDirections = 16;

  sw::Ref<sw::UiRect> joyParent;
  sw::Ref<sw::UiRect> joyButtom;
  sw::Ref<sw::UiRect> joy;
  // Base and knob are hidden while untouched; replaced by the player's setting once ready.
  bool isAutoHide = true;
  // The base stays at its place instead of jumping to the touch-down point.
  bool isFixedJoy = false;
  // Dead zone, as a fraction of the base radius.
  float invalidRadius = 0.1f;
  // Maps screen points for a world canvas; unset, the canvas's own camera does.
  sw::Ref<sw::Camera> cameraUI;

  // Measured one frame after the stick is first enabled.
  sw::Vec2 parentSize;
  sw::Vec2 joyButtomPosSize;  // how far the base's centre may be from the area's centre, per axis
  float joyRadius = 0;
  sw::Vec2 joyCenter;
  sw::Vec2 joyDirection;  // the last direction posted
  sw::Vec2 joyButtomOriginPos;

  static void Reflect(sw::TypeBuilder<ZKJoyStick>& t);

  // Pointer events of the touch area.
  void OnTouchDown(const sw::UiPointer& pointer);
  void OnDrag(const sw::UiPointer& pointer) override;
  void OnTouchUp(const sw::UiPointer& pointer);

  // Back to rest: hidden when auto-hiding, base and knob at the base's place, (0, 0) posted.
  void EndJoy();
  void UpdateIsAutoHide();
  void UpdateLockDirection();
  // `angle` to the nearest multiple of the lock angle, halves to the even multiple.
  float LockAngle(float angle) const;
  // A design-screen point in `joyParent`'s local space.
  sw::Vec2 ScreenPoint2Local(sw::Vec2 screenPoint) const;

  sw::Vec2 JoyBottomPosition() const;
  void SetJoyBottomPosition(sw::Vec2 p);
  sw::Vec2 JoyPosition() const;
  void SetJoyPosition(sw::Vec2 p);

  float LockAngleStep() const { return _lockAngle; }
  bool IsMeasured() const { return _measured; }
  // A pointer or the keys hold the stick.
  bool IsTouched() const { return _hasPointer || _keyActive; }

  // Degrees from (1, 0) to `u` in [-180, 180], positive when u.y >= 0; 0 for a zero vector.
  static float SignedAngle(sw::Vec2 u);
  // The unit bit of a steering key (arrows, WASD; letters in either case), 0 for other keys.
  static uint8_t SteeringKeyBit(std::string_view name);

  unsigned PointerKinds() const override { return kPress | kDrag; }
  bool AcceptsPointer() const override { return IsActiveAndEnabled() && _measured; }
  void OnPointerDown(const sw::UiPointer& pointer) override { OnTouchDown(pointer); }
  void OnPointerUp(const sw::UiPointer& pointer) override { OnTouchUp(pointer); }

 protected:
  void OnEnable() override;
  void OnUpdate(float dt) override;
  void OnDisable() override;

 private:
  sw::Routine StartJoy();
  void Measure();
  void UpdateJoyPosition(sw::Vec2 p);
  void SetShown(bool shown);
  void OnJoyReset();
  void ReadKeys();
  void SteerByKeys();
  void EndKeys();
  // Whether a finger at the base's resting place would reach the stick (no screen over it).
  bool ReachableAtRest() const;

  float _lockAngle = 1;
  bool _measured = false;
  bool _started = false;
  bool _starting = false;
  bool _hasPointer = false;
  int _pointerId = 0;
  uint8_t _keys = 0;  // held steering keys, one bit each
  bool _keyActive = false;
  sw::Vec2 _keyVector;
  mutable std::vector<sw::Canvas*> _canvases;
};
