#pragma once
#include <functional>
#include <string>
#include <vector>

#include "fx/TweenCallback.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"

namespace sw {
class SpriteRenderer;
}

// Shows the sprites of `_sprites` one after another on the sprite renderer of its object,
// `_interval` seconds apart on the engine clock (real time: it runs through a game pause).
// After the last frame it calls back and, when looping, starts again at the first frame.
class ActionSpriteFrame : public sw::Component {
 public:
  static void Reflect(sw::TypeBuilder<ActionSpriteFrame>& t);

  // Stores the callback and starts. An empty frame list or an interval of 0 or below does nothing.
  void Play(std::function<void()> callback = {});
  void Stop();
  bool IsPlaying() const;
  int Index() const { return _index; }
  // What content sets by name ("sprites", "interval", "isLoop"), for code that builds its own.
  void SetFrames(std::vector<std::string> sprites, float interval, bool loop);

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override { Stop(); }

 private:
  void StartFrames();
  void DoFrame();
  void Show(int index);

  std::vector<std::string> _sprites;
  float _interval = 0.1f;
  bool _isLoop = false;
  bool _isPlayOnEnable = false;
  sw::Ref<sw::SpriteRenderer> _spriteRenderer;
  int _index = 0;
  TweenCallback _actionFinish;
};
