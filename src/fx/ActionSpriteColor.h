#pragma once
#include <array>
#include <functional>

#include "fx/TweenCallback.h"
#include "platform/core/EnumInfo.h"
#include "platform/core/Math.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"

namespace sw {
class SpriteRenderer;
}

// Recolours the sprite renderer on its object from a start to an end colour over `_time`
// seconds of game time, once or there and back. Without a renderer it does nothing.
class ActionSpriteColor : public sw::Component {
 public:
  enum class ActionType { SINGLE = 0, PINGPONG = 1 };

  static void Reflect(sw::TypeBuilder<ActionSpriteColor>& t);

  void Play(ActionType type, sw::Color start, sw::Color end, float time, bool loop,
            std::function<void()> callback = {});
  void StartAction();
  void Stop() { _isAction = false; }
  bool IsAction() const { return _isAction; }

 protected:
  void OnCreate() override;
  void OnUpdate(float dt) override;
  void OnDisable() override { Stop(); }

 private:
  sw::SpriteRenderer* Renderer();
  void SetColor(float factor);
  void Finish(float factor);

  ActionType _type = ActionType::SINGLE;
  sw::Color _startColor = sw::Color::White();
  sw::Color _endColor = sw::Color::White();
  float _time = 1;
  bool _isLoop = false;
  bool _isPlayOnAwake = false;
  float _curTime = 0;
  float _halfTime = 0.5f;
  bool _isAction = false;
  TweenCallback _actionFinish;
  sw::Ref<sw::SpriteRenderer> _spriteRenderer;
};

template <>
struct sw::EnumInfo<ActionSpriteColor::ActionType> {
  using E = ActionSpriteColor::ActionType;
  static constexpr std::array entries{SW_ENUM_ENTRY(E, SINGLE), SW_ENUM_ENTRY(E, PINGPONG)};
};
