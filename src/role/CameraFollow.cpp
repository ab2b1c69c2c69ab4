/*
 * Moves the camera object vertically after the role and lays a shake on top. Begin waits for the
 * role and environment managers, measures the view, snaps to the role and only then listens for
 * events; from there OnLateUpdate closes the gap frame by frame. _position holds the followed
 * point without the shake, and _shakeOffset is kept apart, so neither builds up in the other.
 */
#include "role/CameraFollow.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "level/EnvManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Reflect.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Routine.h"
#include "platform/scene/SceneObject.h"
#include "role/RoleManager.h"
#include "shell/GEventKey.h"
#include "shell/GEventManager.h"
#include "shell/GGameConfig.h"

namespace sw {

namespace {
constexpr const char* kShakeTimer = "CameraShake";
}

void CameraFollow::Reflect(TypeBuilder<CameraFollow>& t) {
  t.Field("_camera", &CameraFollow::_camera)
      .Field("_shakeDistance", &CameraFollow::_shakeDistance)
      .Field("_shakeNumber", &CameraFollow::_shakeNumber)
      .Field("_shakeTime", &CameraFollow::_shakeTime);
}

// The state line follows the camera while it follows the role: its centre and the band's edges.
void CameraFollow::OnCreate() {
  _stateWriter = GetEngine().AddStateWriter([this](nlohmann::json& fields) {
    if (!_isFollowing) return;
    fields["camera"] = {{"y", _position.y}, {"min", MinY()}, {"max", MaxY()}};
  });
}

// The writer's lambda captures this, so it must not outlive the component.
void CameraFollow::OnDestroy() {
  GetEngine().RemoveStateWriter(_stateWriter);
  _stateWriter = 0;
}

void CameraFollow::OnStart() {
  _position = Vec3(Object().Position());
  StartRoutine(Begin());
}

Routine CameraFollow::Begin() {
  while (!RoleManager::Instance() || !RoleManager::Instance()->IsInit()) co_await NextFrame{};
  while (!EnvManager::Instance() || !EnvManager::Instance()->IsInit()) co_await NextFrame{};
  if (const Camera* camera = _camera.Get()) {
    const float bottom = camera->ViewportToWorld({0, 0}).y;
    const float top = camera->ViewportToWorld({1, 1}).y;
    // Half the visible height in world units: edges at -5 and 5 give 5. It stays 0 without a
    // camera.
    _viewHalfHeight = std::fabs(top - bottom) * 0.5f;
  } else {
    Log::Warning("CameraFollow on '" + Object().Name() + "': no _camera; the band ignores the view height");
  }
  _isFollowing = true;
  // The first placement jumps straight to the target, so the view does not glide in from where the
  // template put it.
  DoFollow(false);
  GEventManager& bus = GEventManager::Instance();
  bus.AddAction(GEventKey::CAMERA_SHAKE, ZKAction(this, &CameraFollow::OnShake));
  bus.AddAction(GEventKey::CAMERA_END_FOLLOW, ZKAction(this, &CameraFollow::OnEndFollow));
}

// The view's edge, not its centre, may pass the wall by the offset: wall -10, offset 1 and half
// height 5 give -6.
float CameraFollow::MinY() const {
  const EnvManager* env = EnvManager::Instance();
  const float bottom = env ? env->WallBottom() : GGameConfig::Instance().WallBottom;
  return bottom - GGameConfig::Instance().CameraBottomOffset + _viewHalfHeight;
}

float CameraFollow::MaxY() const {
  const EnvManager* env = EnvManager::Instance();
  const float top = env ? env->WallTop() : GGameConfig::Instance().WallTop;
  return top + GGameConfig::Instance().CameraTopOffset - _viewHalfHeight;
}

void CameraFollow::DoFollow(bool isLerp) {
  const RoleManager* roles = RoleManager::Instance();
  float y = roles ? roles->RolePositionY() : _position.y;
  // Below the band gives its bottom, else above it its top: an inverted band ends at MaxY.
  const float lo = MinY();
  const float hi = MaxY();
  if (y < lo) {
    y = lo;
  } else if (y > hi) {
    y = hi;
  }
  // The target is clamped first, then half the gap is closed per call whatever the frame time:
  // from 0 towards 4 it goes 2, 3, 3.5.
  if (isLerp) y = _position.y + (y - _position.y) * 0.5f;
  _position.y = Finite(y);
  Place();
}

void CameraFollow::OnLateUpdate(float /*dt*/) {
  if (_isFollowing) DoFollow(true);
}

void CameraFollow::Place() { Object().SetPosition(_position.xy() + _shakeOffset); }

void CameraFollow::PlayShake() {
  if (_shakeLeft > 0 || !IsActiveAndEnabled()) return;
  // Written as a negation so that NaN is turned away as well.
  if (!(_shakeTime > 0)) {
    Log::Warning("CameraFollow on '" + Object().Name() + "': _shakeTime must be positive; no shake");
    return;
  }
  _shakeLeft = _shakeNumber;
  // The first step runs at once and the timer does the rest. With 6 steps there are five random
  // offsets, and the sixth clears the offset; with 1 or less the timer never starts.
  ShakeStep();
  if (_shakeLeft > 0) InvokeRepeating(kShakeTimer, _shakeTime, _shakeTime, [this] { ShakeStep(); });
}

void CameraFollow::ShakeStep() {
  const Vec2 previous = _shakeOffset;
  const int before = _shakeLeft--;
  if (before <= 1) {
    _shakeLeft = 0;
    CancelInvoke(kShakeTimer);
    _shakeOffset = {};
  } else {
    Random& random = GetEngine().Random();
    Vec2 u;
    // Draws again until the point lies in the unit circle; a corner of the square would reach
    // about 1.41 times _shakeDistance.
    do {
      u = {random.Range(-1.f, 1.f), random.Range(-1.f, 1.f)};
    } while (u.x * u.x + u.y * u.y > 1);
    _shakeOffset = u * Finite(_shakeDistance);
  }
  SwapOffset(previous);
}

// Whoever else moves the camera (the following, a pass animation) keeps its motion.
void CameraFollow::SwapOffset(Vec2 previous) { Object().SetPosition(Object().Position() - previous + _shakeOffset); }

// Ends a running shake and takes its offset off, so the object is not left displaced.
void CameraFollow::OnDisable() {
  if (_shakeLeft <= 0) return;
  _shakeLeft = 0;
  CancelInvoke(kShakeTimer);
  const Vec2 previous = _shakeOffset;
  _shakeOffset = {};
  SwapOffset(previous);
}

void CameraFollow::OnShake(const ZKEventArg& /*arg*/) { PlayShake(); }

// A running shake goes on, since its steps do not depend on following.
void CameraFollow::OnEndFollow(const ZKEventArg& /*arg*/) { _isFollowing = false; }

SW_REGISTER_COMPONENT(CameraFollow);

}  // namespace sw
