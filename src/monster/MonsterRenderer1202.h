#pragma once
#include "monster/MonsterRenderer1201.h"

class ActionRotation;

namespace sw {

// The walker's looks: the standard hit; the dead body leaves from kFlingStart above the feet,
// turns over (0 to 180 degrees in kTurnTime, _actionRotation) while it flies, above its
// neighbours, and lies below them once down (landing radius 0.4).
// Template settings: those of MonsterRendererBody, _actionRotation.
class MonsterRenderer1202 : public MonsterRenderer1201 {
 public:
  static constexpr float kTurnTime = 1;
  static constexpr Vec2 kFlingStart{0, 0.5f};

  MonsterRenderer1202() { _landingRadius = 0.4f; }

  static void Reflect(TypeBuilder<MonsterRenderer1202>& t);

  Ref<ActionRotation> _actionRotation;

 protected:
  Vec2 FlingStart() const override { return kFlingStart; }
  void OnFlingBegin() override;
};

}  // namespace sw
