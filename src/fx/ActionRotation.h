#pragma once
#include <array>
#include <functional>

#include "fx/TweenCallback.h"
#include "platform/core/EnumInfo.h"
#include "platform/core/Math.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/Component.h"

// Turns its object's local rotation (degrees) from a start angle by a change (not to an end)
// over `_time` seconds of game time: once, for ever at delta / time degrees a second, or there
// and back.
class ActionRotation : public sw::Component {
 public:
  enum class ActionType { SINGLE = 0, CONTINUE = 1, PINGPONG = 2 };

  static void Reflect(sw::TypeBuilder<ActionRotation>& t);

  // The flat form: the angle about z.
  void Play(ActionType type, float startZ, float deltaZ, float time, bool loop,
            std::function<void()> callback = {});
  // Euler angles; only z turns a flat object, x and y are ignored.
  void Play(ActionType type, sw::Vec3 start, sw::Vec3 delta, float time, bool loop,
            std::function<void()> callback = {});
  void StartAction();
  void Stop() { _isAction = false; }
  bool IsAction() const { return _isAction; }

 protected:
  void OnCreate() override;
  void OnUpdate(float dt) override;
  void OnDisable() override { Stop(); }

 private:
  void Finish(float at);

  ActionType _type = ActionType::SINGLE;
  float _startAngle = 0;
  float _deltaAngle = 0;
  float _time = 1;
  bool _isLoop = false;
  bool _isPlayOnAwake = false;
  float _curTime = 0;
  float _halfTime = 0.5f;
  bool _isAction = false;
  TweenCallback _actionEnd;
  float _curRotion = 0;
  float _speed = 0;
};

template <>
struct sw::EnumInfo<ActionRotation::ActionType> {
  using E = ActionRotation::ActionType;
  static constexpr std::array entries{SW_ENUM_ENTRY(E, SINGLE), SW_ENUM_ENTRY(E, CONTINUE), SW_ENUM_ENTRY(E, PINGPONG)};
};
