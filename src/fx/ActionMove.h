#pragma once
#include <array>
#include <functional>

#include "fx/TweenCallback.h"
#include "platform/core/EnumInfo.h"
#include "platform/core/Math.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/Component.h"

// Moves its object from a start to an end position over `_time` seconds of game time, once,
// at constant velocity for ever, or there and back. Local position, or world position when
// IsWorldSpace.
//
//   move.Play(ActionMove::ActionType::SINGLE, from, to, 0.5f, false, [this] { Land(); });
class ActionMove : public sw::Component {
 public:
  enum class ActionType { SINGLE = 0, CONTINUE = 1, PINGPONG = 2 };

  static void Reflect(sw::TypeBuilder<ActionMove>& t);

  // Stores the values and starts. z is ignored (the game is flat).
  void Play(ActionType type, sw::Vec3 start, sw::Vec3 end, float time, bool loop,
            std::function<void()> callback = {});
  // Starts again with the stored values.
  void StartAction();
  // Leaves the object where it is.
  void Stop() { _isAction = false; }
  bool IsAction() const { return _isAction; }

  bool IsWorldSpace() const { return _isWorldSpace; }
  void SetIsWorldSpace(bool world) { _isWorldSpace = world; }

 protected:
  void OnCreate() override;
  void OnUpdate(float dt) override;
  void OnDisable() override { Stop(); }

 private:
  void SetPosition(sw::Vec2 p);
  void Finish(sw::Vec2 at);

  ActionType _type = ActionType::SINGLE;
  sw::Vec2 _startPostion;
  sw::Vec2 _endPosition;
  float _time = 1;
  bool _isLoop = false;
  bool _isPlayOnAwake = false;
  bool _isWorldSpace = false;
  float _curTime = 0;
  float _halfTime = 0.5f;
  bool _isAction = false;
  TweenCallback _actionEnd;
  sw::Vec2 _curPosition;
  sw::Vec2 _deltaPosition;
  sw::Vec2 _speed;
};

template <>
struct sw::EnumInfo<ActionMove::ActionType> {
  using E = ActionMove::ActionType;
  static constexpr std::array entries{SW_ENUM_ENTRY(E, SINGLE), SW_ENUM_ENTRY(E, CONTINUE), SW_ENUM_ENTRY(E, PINGPONG)};
};
