#pragma once
#include "bullet/BulletBase.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/ObjectRef.h"

class ActionMove;

namespace sw {

struct ContactEvent;

// The plain monster shot: flies straight at the launch speed until it meets something or 20 s
// have passed, puffs out with a hit sound on impact, and can be batted back by the role's weapon.
// Template settings: _actionMove (its move tween, world space), _boomColor (impact tint), plus
// the bullet's.
class Bullet1001 : public BulletBase {
 public:
  static constexpr float kLifeTime = 20;
  // A batted bullet comes back this much faster than it came.
  static constexpr float kReboundSpeedUp = 4.0f / 3.0f;

  static void Reflect(TypeBuilder<Bullet1001>& t);

  void Init(const Info& in) override;
  void Reset() override;
  void DoDisappear() override;
  void Rebounding(Camp camp) override;

  void OnTriggerEnter(const ContactEvent& ev) override;

 private:
  ActionMove* Move() const;

  Ref<ActionMove> _actionMove;
  Color _boomColor = {1.0f, 0.353f, 0.235f, 1};
};

}  // namespace sw
