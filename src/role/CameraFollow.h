#pragma once
#include "platform/core/Math.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"

namespace sw {

class Camera;
class Routine;
class ZKEventArg;

// Follows the role up and down (never sideways) inside the band the arena's walls allow: its
// centre stays between MinY and MaxY, closing half the gap to the role every frame. "CAMERA_SHAKE"
// shakes it (following or not): the shake is an offset on top of the followed position, so the
// two never fight. "CAMERA_END_FOLLOW" stops the following for the rest of the scene.
// Template settings: _camera (the world camera), _shakeDistance (world units), _shakeNumber,
// _shakeTime (seconds between shake steps, on the engine clock).
class CameraFollow : public Component {
 public:
  static void Reflect(TypeBuilder<CameraFollow>& t);

  float MinY() const;
  float MaxY() const;
  // Moves toward the role's y clamped to the band; halfway when `isLerp`.
  void DoFollow(bool isLerp);
  // Shakes around the followed position; ignored while a shake runs.
  void PlayShake();

  bool IsFollowing() const { return _isFollowing; }
  bool IsShaking() const { return _shakeLeft > 0; }
  Vec3 FollowPosition() const { return _position; }
  float ViewHalfHeight() const { return _viewHalfHeight; }

  Ref<sw::Camera> _camera;
  float _shakeDistance = 0.15f;
  int _shakeNumber = 6;
  float _shakeTime = 0.033f;

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnStart() override;
  void OnLateUpdate(float dt) override;
  void OnDisable() override;

 private:
  Routine Begin();
  void OnShake(const ZKEventArg& arg);
  void OnEndFollow(const ZKEventArg& arg);
  void ShakeStep();
  void Place();
  void SwapOffset(Vec2 previous);

  Vec3 _position;
  bool _isFollowing = false;
  float _viewHalfHeight = 0;
  Vec2 _shakeOffset;
  int _shakeLeft = 0;
  int _stateWriter = 0;
};

}  // namespace sw
