#pragma once

#include "platform/core/Math.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/Component.h"

namespace sw {

class SpriteRenderer;

// A ring drawn by the sprite renderer on the same object (switched to the ring material) whose
// thickness stays _width world units at every size: the thickness is a fraction of the radius,
// worked out again for each size.
class SpriteAttackRange : public Component {
 public:
  static void Reflect(TypeBuilder<SpriteAttackRange>& t);

  // Scales the ring to a diameter of `s` world units.
  void SetSize(float s);
  // The ring colour's alpha.
  void SetAlpha(float a);
  // The thickness as a fraction of the radius for a diameter of `size`, 0..1 (1 is a full disc).
  float RoundWidth(float size) const;
  void SetRoundWidth(float f);
  float Width() const { return _width; }
  float OriginSize() const { return _originSize; }

 protected:
  void OnCreate() override { Init(); }

 private:
  void Init();

  SpriteRenderer* _renderer = nullptr;
  Color _roundColor = Color::White();
  float _width = 0.5f;
  float _originSize = 1;
  bool _isInit = false;
};

}  // namespace sw
