#pragma once

#include "platform/core/Math.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/Component.h"

namespace sw {

class UiImage;
class UiRect;

// A bar that shows a fraction by the width (or height) of its rectangle: _min canvas units at
// 0 and _max at 1. It sets the rectangle's size delta, which is its size under point anchors
// (anchor the bar at its start edge to grow it from there). The animated form moves the size
// toward the target at _action_speed canvas units per second of game time.
class UIProgressImage : public Component {
 public:
  static void Reflect(TypeBuilder<UIProgressImage>& t);

  float Percent() const { return _percent; }
  // Shows p (clamped to 0..1) at once; a running animation stops there.
  void SetProgress(float p);
  // c of f; a whole of 0 or less shows nothing.
  void SetProgress(float c, float f);
  void SetProgressByAction(float p);
  void SetProgressByAction(float c, float f);
  bool IsAction() const { return _is_action; }

  float Min() const { return _min; }
  float Max() const { return _max; }
  void SetMin(float v) { _min = Finite(v); }
  void SetMax(float v) { _max = Finite(v); }
  Vec2 SizeDelta() const;
  void SetSizeDelta(Vec2 size);
  // Tints the image on the same object, when there is one.
  void SetColor(Color c);

 protected:
  void OnCreate() override;
  void OnUpdate(float dt) override;

 private:
  void SetTarget(float p);

  UiRect* _rect = nullptr;
  UiImage* _image = nullptr;
  float _min = 0;
  float _max = 100;
  bool _is_x = true;
  float _action_speed = 1;
  float _percent = 0;
  Vec2 _size;
  bool _is_action = false;
};

}  // namespace sw
