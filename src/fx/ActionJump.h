#pragma once
#include <functional>

#include "fx/TweenCallback.h"
#include "platform/core/Math.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/Component.h"

// A parabolic hop from one point to another over `time` seconds of game time: the object
// travels the straight line at constant speed while a vertical arc lifts it `height` above the
// line at half time and sets it back down on the line at the end.
class ActionJump : public sw::Component {
 public:
  static void Reflect(sw::TypeBuilder<ActionJump>& t);

  // z is ignored. A time of 0 or below lands at once.
  void Play(sw::Vec3 start, sw::Vec3 end, float height, float time, std::function<void()> callback = {});
  // Puts the object exactly at the end and calls back.
  void EndAction();
  // Stops where it is, without calling back.
  void StopAction() { _isAction = false; }
  bool IsAction() const { return _isAction; }

  // Records the current position in PrePosition, then moves the object to `p`.
  void SetPosition(sw::Vec2 p);
  bool IsWorldSpace() const { return _isWorldSpace; }
  void SetIsWorldSpace(bool world) { _isWorldSpace = world; }
  // Where the object was just before its last move by this jump.
  sw::Vec2 PrePosition;

 protected:
  void OnUpdate(float dt) override;
  void OnDisable() override { StopAction(); }

 private:
  sw::Vec2 CurrentPosition() const;
  void Place(sw::Vec2 p);

  sw::Vec2 _startPos;
  sw::Vec2 _endPos;
  sw::Vec2 _delPos;
  float _acTotalTime = 0;
  float _acTime = 0;
  bool _isAction = false;
  TweenCallback _actionEnd;
  float _speedY = 0;
  float _accelerateY = 0;
  bool _isWorldSpace = false;
};
