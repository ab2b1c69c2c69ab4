#pragma once
#include <functional>

#include "platform/core/Math.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"

namespace sw {

// The climbing frame of the arena. Its two marker children give the corridor's top and bottom
// edges. While it moves it climbs `_speed` units per second of game time (a paused game clock
// freezes it), and on every fifth engine frame it calls ActionMove, whatever the clock does.
// Template settings: _tranTop, _tranBottom (paths of the markers).
class EnvWallVertical : public Component {
 public:
  static void Reflect(TypeBuilder<EnvWallVertical>& t);

  // Called by the periodic check of the climb; one slot, a new one replaces the old.
  std::function<void()> ActionMove;

  float WallTop() const;
  float WallBottom() const;
  // Puts the markers at the configured top and bottom, keeps the speed and starts from the
  // frame's current position.
  void Init(float speed);
  void StartMove() { _isMove = true; }
  void StopMove() { _isMove = false; }
  bool IsMove() const { return _isMove; }
  float Speed() const { return _speed; }

 protected:
  void OnUpdate(float dt) override;

 private:
  ObjectRef _tranTop;
  ObjectRef _tranBottom;
  bool _isMove = false;
  float _speed = 0;
  Vec2 _targetMove{};
};

}  // namespace sw
