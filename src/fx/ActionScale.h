#pragma once
#include <array>
#include <functional>

#include "fx/TweenCallback.h"
#include "platform/core/EnumInfo.h"
#include "platform/core/Math.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/Component.h"

// Scales its object (local scale) from a start to an end scale over `_time` seconds of game
// time, once or there and back.
class ActionScale : public sw::Component {
 public:
  enum class ActionType { SINGLE = 0, PINGPONG = 1 };

  static void Reflect(sw::TypeBuilder<ActionScale>& t);

  // z is ignored.
  void Play(ActionType type, sw::Vec3 start, sw::Vec3 end, float time, bool loop,
            std::function<void()> callback = {});
  // Uniform: start and end on both axes.
  void Play(ActionType type, float start, float end, float time, bool loop, std::function<void()> callback = {});
  void StartAction();
  void Stop() { _isAction = false; }
  bool IsAction() const { return _isAction; }

 protected:
  void OnCreate() override;
  void OnUpdate(float dt) override;
  void OnDisable() override { Stop(); }

 private:
  void SetScale(sw::Vec2 s);
  void Finish(sw::Vec2 at);

  ActionType _type = ActionType::SINGLE;
  sw::Vec2 _startScale{1, 1};
  sw::Vec2 _endScale{1, 1};
  float _time = 1;
  bool _isLoop = false;
  bool _isPlayOnAwake = false;
  float _curTime = 0;
  float _halfTime = 0.5f;
  bool _isAction = false;
  TweenCallback _actionFinish;
  sw::Vec2 _deltaScale;
};

template <>
struct sw::EnumInfo<ActionScale::ActionType> {
  using E = ActionScale::ActionType;
  static constexpr std::array entries{SW_ENUM_ENTRY(E, SINGLE), SW_ENUM_ENTRY(E, PINGPONG)};
};
