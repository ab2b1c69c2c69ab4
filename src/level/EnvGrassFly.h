#pragma once
#include "platform/core/Math.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"

namespace sw {

class SpriteRenderer;

// One flying blade of a mown tuft: once played it rises, fanning out, spins and fades to
// nothing over the given time, on the game clock. Template settings: _renderer (its sprite; the
// one on its object when left out).
class EnvGrassFly : public Component {
 public:
  static void Reflect(TypeBuilder<EnvGrassFly>& t);

  // Speed uniform in [1, 1.5] at an angle uniform in [45, 135] degrees, a spin uniform in
  // [360, 720] degrees a second, gone after `time` seconds; shows the blade.
  void Play(float time);
  bool IsAction() const { return _isAction; }
  Vec3 MoveSpeed() const { return _moveSpeed; }

 protected:
  void OnUpdate(float dt) override;

 private:
  SpriteRenderer* Renderer();

  Ref<SpriteRenderer> _renderer;
  Vec3 _moveSpeed;
  float _angleSpeed = 0;
  bool _isAction = false;
  float _alphaSpeed = 0;
  Color _color = Color::White();
};

}  // namespace sw
