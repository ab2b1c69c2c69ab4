/*
 * Turns a finger or the arrow and WASD keys into one steering direction, posted on the event bus.
 * Both sources go through UpdateJoyPosition, which moves the knob and posts the direction, and
 * finish in EndJoy, which puts the stick back and posts a zero direction. A finger has priority
 * over keys. Nothing steers until Measure has read the sizes, which StartJoy does a frame after
 * enabling. Touch points are worked out in joyParent's local space.
 */
#include "ui/ZKJoyStick.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Reflect.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiRect.h"
#include "shell/GEventKey.h"
#include "shell/GEventManager.h"
#include "ui/UIBackKey.h"
#include "userdata/GUserData.h"

SW_REGISTER_COMPONENT(ZKJoyStick);

void ZKJoyStick::Reflect(sw::TypeBuilder<ZKJoyStick>& t) {
  t.Field("joyParent", &ZKJoyStick::joyParent)
      .Field("joyButtom", &ZKJoyStick::joyButtom)
      .Field("joy", &ZKJoyStick::joy)
      .Field("isAutoHide", &ZKJoyStick::isAutoHide)
      .Field("isFixedJoy", &ZKJoyStick::isFixedJoy)
      .Field("invalidRadius", &ZKJoyStick::invalidRadius)
      .Field("cameraUI", &ZKJoyStick::cameraUI);
}

namespace {

// Arrows and letters have separate bits, so releasing W while Up is held keeps the stick going up.
enum KeyBit : uint8_t { kUp = 1, kDown = 2, kLeft = 4, kRight = 8, kW = 16, kS = 32, kA = 64, kD = 128 };

GUserData* ReadyData() {
  GUserData* data = GUserData::Running();
  return data && data->IsInit() ? data : nullptr;
}

sw::GEventManager& Bus() { return sw::GEventManager::Instance(); }

}  // namespace

uint8_t ZKJoyStick::SteeringKeyBit(std::string_view name) {
  if (name == "Up") return kUp;
  if (name == "Down") return kDown;
  if (name == "Left") return kLeft;
  if (name == "Right") return kRight;
  if (name.size() != 1) return 0;
  switch (name[0]) {
    case 'W': case 'w': return kW;
    case 'S': case 's': return kS;
    case 'A': case 'a': return kA;
    case 'D': case 'd': return kD;
    default: return 0;
  }
}

float ZKJoyStick::SignedAngle(sw::Vec2 u) {
  const double length = std::sqrt(static_cast<double>(u.x) * u.x + static_cast<double>(u.y) * u.y);
  if (length < 1e-15) return 0;
  // Rounding can leave the quotient just above 1, where acos gives NaN.
  const double cosine = std::clamp(u.x / length, -1.0, 1.0);
  const double degrees = std::acos(cosine) * 180.0 / 3.14159265358979323846;
  // acos gives only 0 to 180, so the sign of y picks the half: (0, 1) gives 90, (0, -1) gives -90
  // and (-1, 0) gives 180.
  return static_cast<float>(u.y >= 0 ? degrees : -degrees);
}

float ZKJoyStick::LockAngle(float angle) const {
  const double step = _lockAngle;
  if (!(step > 0)) return angle;
  // A touch carries float noise: an angle a few millionths of a degree off a half step still
  // counts as the half step, so it goes to the even multiple.
  const double steps = std::nearbyint(angle / step * 1e4) / 1e4;
  return static_cast<float>(step * std::nearbyint(steps));
}

sw::Vec2 ZKJoyStick::ScreenPoint2Local(sw::Vec2 screenPoint) const {
  sw::UiRect* area = joyParent.Get();
  if (!area) return {};
  sw::Canvas* canvas = area->GetCanvas();
  sw::Camera* camera = cameraUI.Get();
  // A world-mode canvas is reached through the camera, from screen to world to canvas to area;
  // otherwise the area converts the point itself.
  if (canvas && camera && canvas->mode == sw::CanvasMode::World) {
    const sw::Vec2 inCanvas = canvas->WorldToCanvas(camera->ScreenToWorld(screenPoint));
    return area->CanvasMatrix().Inverse().Apply(inCanvas);
  }
  sw::Vec2 local;
  return area->ScreenToLocal(screenPoint, local) ? local : sw::Vec2{};
}

sw::Vec2 ZKJoyStick::JoyBottomPosition() const {
  sw::UiRect* base = joyButtom.Get();
  return base ? base->Object().LocalPosition() : sw::Vec2{};
}

void ZKJoyStick::SetJoyBottomPosition(sw::Vec2 p) {
  if (sw::UiRect* base = joyButtom.Get()) base->Object().SetLocalPosition(p);
}

sw::Vec2 ZKJoyStick::JoyPosition() const {
  sw::UiRect* knob = joy.Get();
  return knob ? knob->Object().LocalPosition() : sw::Vec2{};
}

void ZKJoyStick::SetJoyPosition(sw::Vec2 p) {
  if (sw::UiRect* knob = joy.Get()) knob->Object().SetLocalPosition(p);
}

void ZKJoyStick::OnEnable() {
  if (_started || _starting) return;
  _starting = true;
  StartRoutine(StartJoy());
}

void ZKJoyStick::OnDisable() {
  // Routines stop with the object: a start cut short runs again when enabled.
  if (!_started) _starting = false;
  _keys = 0;
  if (!IsTouched()) return;
  // Whoever steers must not keep the direction of a stick switched off; one that goes with its
  // scene tells no one, since the listeners go too.
  if (IsDestroyRequested() || Object().IsDestroyRequested()) {
    _hasPointer = false;
    _keyActive = false;
    return;
  }
  EndJoy();
  Bus().PostEvent(M_JOY_END);
}

sw::Routine ZKJoyStick::StartJoy() {
  // Layout has run by the end of the first frame.
  co_await sw::NextFrame{};
  Measure();
  sw::GEventManager& bus = Bus();
  bus.AddAction(M_JOY_RESET, sw::ZKAction(this, &ZKJoyStick::OnJoyReset));
  bus.AddAction(sw::GEventKey::JOYSTICK_HIDE, sw::ZKAction(this, &ZKJoyStick::UpdateIsAutoHide));
  bus.AddAction(sw::GEventKey::JOYSTICK_DIRECTION, sw::ZKAction(this, &ZKJoyStick::UpdateLockDirection));
  // Touches already work by now, since they need only the measurements; the two settings below
  // come from the player data.
  co_await sw::WaitUntil{[] { return ReadyData() != nullptr; }};
  UpdateIsAutoHide();
  UpdateLockDirection();
  _started = true;
  _starting = false;
}

void ZKJoyStick::Measure() {
  sw::UiRect* area = joyParent.Get();
  sw::UiRect* base = joyButtom.Get();
  if (!area || !base) return;
  parentSize = area->Size();
  const sw::Vec2 baseSize = base->Size();
  joyRadius = baseSize.x * 0.5f;
  // The farthest the base may move each way: an area 600 wide with a base 200 wide allows 200 to
  // either side. A base larger than the area gives 0, which keeps the clamp bounds in order.
  joyButtomPosSize = {std::max(0.f, (parentSize.x - baseSize.x) * 0.5f),
                      std::max(0.f, (parentSize.y - baseSize.y) * 0.5f)};
  joyCenter = joyButtomOriginPos = JoyBottomPosition();
  _measured = true;
  if (!IsTouched()) SetShown(!isAutoHide);
}

void ZKJoyStick::SetShown(bool shown) {
  if (sw::UiRect* base = joyButtom.Get()) base->Object().SetActive(shown);
  if (sw::UiRect* knob = joy.Get()) knob->Object().SetActive(shown);
}

void ZKJoyStick::UpdateIsAutoHide() {
  GUserData* data = ReadyData();
  if (!data) return;
  isAutoHide = data->DCommon().IsJoyStickHide();
  // A held stick stays on screen; release hides it.
  if (!IsTouched()) SetShown(!isAutoHide);
}

void ZKJoyStick::UpdateLockDirection() {
  GUserData* data = ReadyData();
  if (!data) return;
  int directions = data->DCommon().JoyStickDirection();
  if (directions <= 0) directions = kDefaultDirections;
  _lockAngle = 360.0f / static_cast<float>(directions);
}

void ZKJoyStick::OnTouchDown(const sw::UiPointer& pointer) {
  // A second finger never takes the stick from the first.
  if (_hasPointer || !_measured) return;
  // Ends key steering with its own M_JOY_END, so listeners see it finish before the finger's
  // M_JOY_BEGIN.
  if (_keyActive) EndKeys();
  _hasPointer = true;
  _pointerId = pointer.id;
  if (isAutoHide) SetShown(true);
  const sw::Vec2 p = ScreenPoint2Local(pointer.pressPosition);
  if (!isFixedJoy) {
    // A free stick jumps to the finger but stays inside its limits: with a limit of 200, a press
    // at x 250 puts the base at 200 and the knob leans right.
    const sw::Vec2 c{std::clamp(p.x, -joyButtomPosSize.x, joyButtomPosSize.x),
                     std::clamp(p.y, -joyButtomPosSize.y, joyButtomPosSize.y)};
    SetJoyBottomPosition(c);
    joyCenter = c;
  }
  Bus().PostEvent(M_JOY_BEGIN);
  UpdateJoyPosition(p);
}

void ZKJoyStick::OnDrag(const sw::UiPointer& pointer) {
  if (!_hasPointer || pointer.id != _pointerId) return;
  UpdateJoyPosition(ScreenPoint2Local(pointer.position));
}

void ZKJoyStick::OnTouchUp(const sw::UiPointer& pointer) {
  if (!_hasPointer || pointer.id != _pointerId) return;
  EndJoy();
  Bus().PostEvent(M_JOY_END);
}

void ZKJoyStick::UpdateJoyPosition(sw::Vec2 p) {
  const sw::Vec2 v = p - joyCenter;
  const float d = v.Length();
  const float r = std::min(d, joyRadius);
  const sw::Vec2 u = d > 0.00001f ? v / d : sw::Vec2{};
  SetJoyPosition(joyCenter + u * r);
  sw::Vec2 direction;
  // Inside the dead zone the knob moves but the direction stays zero: with radius 100 and
  // invalidRadius 0.25, a distance of 24 gives nothing and 25 steers. From there on the direction
  // has length 1 at any distance.
  if (!(r < joyRadius * invalidRadius)) {
    const double a = LockAngle(SignedAngle(u)) * 3.14159265358979323846 / 180.0;
    direction = {static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a))};
  }
  joyDirection = direction;
  Bus().PostEvent(M_JOY_DIRECTION, joyDirection);
}

// Shared by release, key end, disable and reset. M_JOY_END is left to the callers, and a reset
// posts none.
void ZKJoyStick::EndJoy() {
  _hasPointer = false;
  _keyActive = false;
  _keyVector = {};
  if (isAutoHide) SetShown(false);
  SetJoyBottomPosition(joyButtomOriginPos);
  SetJoyPosition(joyButtomOriginPos);
  joyDirection = {};
  Bus().PostEvent(M_JOY_DIRECTION, joyDirection);
}

void ZKJoyStick::OnJoyReset() {
  // Keys held through a reset must be pressed again, as a finger must touch again.
  _keys = 0;
  EndJoy();
}

void ZKJoyStick::OnUpdate(float) {
  // Read even while a finger holds the stick, so that keys still down can take over once it lifts.
  ReadKeys();
  SteerByKeys();
}

void ZKJoyStick::ReadKeys() {
  for (const sw::KeyEvent& key : UIBackKey::Keys(GetEngine())) {
    const uint8_t bit = SteeringKeyBit(key.name);
    if (!bit) continue;
    _keys = key.down ? static_cast<uint8_t>(_keys | bit) : static_cast<uint8_t>(_keys & ~bit);
  }
}

void ZKJoyStick::SteerByKeys() {
  if (_hasPointer || !_measured) return;
  // Opposite keys cancel out, and Right together with D counts once.
  const float x = ((_keys & (kRight | kD)) ? 1.f : 0.f) - ((_keys & (kLeft | kA)) ? 1.f : 0.f);
  const float y = ((_keys & (kUp | kW)) ? 1.f : 0.f) - ((_keys & (kDown | kS)) ? 1.f : 0.f);
  const sw::Vec2 v{x, y};
  if (v == sw::Vec2{}) {
    if (_keyActive) EndKeys();
    return;
  }
  // Keys held unchanged post nothing more; only a new direction does.
  if (_keyActive && v == _keyVector) return;
  if (!_keyActive) {
    // Asked only when key steering begins, not while it goes on.
    if (!ReachableAtRest()) return;
    // The keys push the stick from its resting place.
    _keyActive = true;
    // The last touch of a free stick may have left the centre elsewhere.
    joyCenter = joyButtomOriginPos;
    if (isAutoHide) SetShown(true);
    Bus().PostEvent(M_JOY_BEGIN);
  }
  _keyVector = v;
  // The full radius puts the knob on the rim, and normalizing makes a diagonal (1, 1) go as far as
  // (1, 0).
  UpdateJoyPosition(joyCenter + v.Normalized() * joyRadius);
}

// True when a touch at the resting place would land on this object or something beneath it in the
// tree. The first canvas from the top that is hit decides, so a panel over the stick blocks the
// keys.
bool ZKJoyStick::ReachableAtRest() const {
  sw::UiRect* area = joyParent.Get();
  if (!area) return false;
  // The event system's own search, into a kept list: a key held under a screen asks every frame.
  const sw::Vec2 screen = area->LocalToScreen(joyButtomOriginPos);
  GetEngine().Canvases().RootsTopFirst(_canvases);
  for (sw::Canvas* canvas : _canvases) {
    sw::Canvas::Hit hit;
    if (!canvas->Raycast(screen, hit)) continue;
    for (const sw::SceneObject* o = &hit.graphic->Object(); o; o = o->Parent()) {
      if (o == &Object()) return true;
    }
    return false;
  }
  return false;
}

void ZKJoyStick::EndKeys() {
  EndJoy();
  Bus().PostEvent(M_JOY_END);
}
