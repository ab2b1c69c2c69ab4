#pragma once
#include <array>

#include "platform/core/EnumInfo.h"
#include "platform/core/Math.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"

namespace sw {
class SpriteRenderer;
}

// Blinks the sprite renderer on its object: a show phase that takes its alpha from the start
// alpha to the end alpha and back over `_showTime`, then a wait of `_waitTime` at the start
// alpha, `_number` times (endless when 0 or below). Only the alpha changes; the rest of the
// colour is the renderer's colour when the flash was created. Runs on game time.
class ActionSpriteFlash : public sw::Component {
 public:
  enum class State { None = 0, Show = 1, Wait = 2 };

  static void Reflect(sw::TypeBuilder<ActionSpriteFlash>& t);

  void Play(int count, float startAlpha, float endAlpha, float showTime, float waitTime);
  // Starts again with the stored values.
  void StartAction();
  // Ends the flash and puts the start alpha back.
  void Stop();
  void SetState(State s);
  State GetState() const { return _state; }

 protected:
  void OnCreate() override;
  void OnUpdate(float dt) override;
  void OnDisable() override { Stop(); }

 private:
  sw::SpriteRenderer* Renderer() const { return _spriteRenderer.Get(); }
  void ApplyAlpha(float alpha);

  float _startAlpha = 1;
  float _endAlpha = 0;
  float _showTime = 0.2f;
  float _waitTime = 0.1f;
  int _number = -1;
  bool _isPlayOnAwake = false;
  sw::Ref<sw::SpriteRenderer> _spriteRenderer;
  sw::Color _color = sw::Color::White();
  float _curTime = 0;
  State _state = State::None;
  float _halfTime = 0.1f;
  int _curNumber = 0;
};

template <>
struct sw::EnumInfo<ActionSpriteFlash::State> {
  using E = ActionSpriteFlash::State;
  static constexpr std::array entries{SW_ENUM_ENTRY(E, None), SW_ENUM_ENTRY(E, Show), SW_ENUM_ENTRY(E, Wait)};
};
