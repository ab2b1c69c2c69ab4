#pragma once
#include <array>

#include "platform/core/EnumInfo.h"
#include "platform/core/Math.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"

namespace sw {
class ZKEventArg;
}

// The weapon-enhancement ball: grows and rises from its start, waits at the top, then flies to
// the role's weapon and enhances it on arrival. All its times run on the game clock, so a paused
// game holds it. Its object stays active; `_view` is what shows and hides.
// Template settings: _view, _scaleTime, _moveTime, _moveStart, _moveEnd, _waitTime, _followSpeed,
// _catchDistance.
class EnhancedBall : public sw::Component {
 public:
  enum class State { None = 0, MoveUp = 1, Wait = 2, Follow = 3 };

  sw::ObjectRef _view;
  float _scaleTime = 0.5f;
  float _moveTime = 1;
  sw::Vec2 _moveStart{0, 0};
  sw::Vec2 _moveEnd{0, 2};
  float _waitTime = 1;
  float _followSpeed = 5;
  // The weapon is caught within this distance even when one step would not reach it: a blade
  // swinging faster than the ball flies is never stranded.
  float _catchDistance = 0.5f;

  static void Reflect(sw::TypeBuilder<EnhancedBall>& t);

  // Starts the flight from `_moveStart`; a flight already under way starts again.
  void PlayAction();
  State GetState() const { return _state; }
  // True from PlayAction until the enhancement is granted.
  bool IsOwed() const { return _state != State::None; }

  sw::Vec2 Position() const;
  sw::Vec2 LocalPosition() const;
  float Scale() const;
  void SetScale(float scale);

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnUpdate(float dt) override;

 private:
  void SetShow(bool show);
  // Each change is an "upgrade" trace line.
  void SetState(State state);
  void Follow(float dt);
  // The arrival: enhances the weapon, hides the ball, bursts and plays its sound.
  void Grant();
  // The role walks into battle with the ball still on its way: it is granted now, once.
  void OnBattleEnter(const sw::ZKEventArg& arg);

  State _state = State::None;
  float _curTime = 0;
  bool _listening = false;
  int _stateWriter = 0;
};

template <>
struct sw::EnumInfo<EnhancedBall::State> {
  using E = EnhancedBall::State;
  static constexpr std::array entries{SW_ENUM_ENTRY(E, None), SW_ENUM_ENTRY(E, MoveUp), SW_ENUM_ENTRY(E, Wait),
                                      SW_ENUM_ENTRY(E, Follow)};
};
