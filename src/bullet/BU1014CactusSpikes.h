#pragma once
#include "bullet/BulletBase.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/ObjectRef.h"

class ActionMove;

namespace sw {

struct ContactEvent;

// The cactus helicopter's spike: turned to its flight, it flies straight at the launch speed
// until it meets something or kLifeTime has passed, and bursts without a sound. It cannot be
// batted back. Template settings: _actionMove (its move tween, world space), _boomColor
// (impact tint), plus the bullet's.
class BU1014CactusSpikes : public BulletBase {
 public:
  static constexpr float kLifeTime = 10;

  template <class T>
  static void Reflect(TypeBuilder<T>& t) {
    BulletBase::Reflect(t);
    t.Field("_actionMove", &BU1014CactusSpikes::_actionMove).Field("_boomColor", &BU1014CactusSpikes::_boomColor);
  }

  void Init(const Info& in) override;
  void Reset() override;
  void DoDisappear() override;

  void OnTriggerEnter(const ContactEvent& ev) override;

  Ref<ActionMove> _actionMove;
  Color _boomColor = {0.361f, 0.949f, 0.776f, 1};

 private:
  ActionMove* Move() const;
};

// Turns `node` to face `direction` (the signed angle from the right axis); a zero direction
// keeps the angle it has, so nothing undefined reaches the transform.
void FaceDirection(SceneObject& node, Vec2 direction);

// Hit_Boom_1 tinted, then a small Boom_3 tinted, both at `at`.
void BulletImpactEffects(Vec2 at, Color tint);

}  // namespace sw
