#pragma once

#include "platform/core/Math.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/Component.h"

namespace sw {

class SpriteRenderer;

// The hit flash: fills the sprite on the same object with a colour for a moment. The fill is a
// property of this renderer alone, so sprites sharing a look flash on their own. The flash ends
// on an engine timer (real time), so it ends during a pause too.
class SpriteFillColor : public Component {
 public:
  // How far the flash fills the sprite, 0..1.
  float FillPhaseTarget = 0.8f;

  static void Reflect(TypeBuilder<SpriteFillColor>& t);

  // Fills the sprite now and clears it `t` seconds later; a second call restarts the wait.
  void FillStart(float t);
  void FillEnd();
  bool IsFilling() const;
  Color FillColor() const { return _fillColor; }

 protected:
  void OnCreate() override { Init(); }

 private:
  void Init();

  SpriteRenderer* _renderer = nullptr;
  Color _fillColor = Color::White();
  bool _isInit = false;
};

}  // namespace sw
