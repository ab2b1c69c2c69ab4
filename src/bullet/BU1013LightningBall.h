#pragma once
#include <functional>

#include "bullet/BulletBase.h"
#include "platform/core/ReflectFwd.h"

namespace sw {

struct ContactEvent;

// The lightning ball rides the node it is launched onto (the weapon's reverse point) until it
// touches an enemy role or a monster of another camp: then it bursts, strikes that one with
// its attack, goes back to its pool and calls ActionBoom. Nothing else stops it.
// Launch Extra: the node to ride (SceneObject*). Template settings: _boomColor, plus the bullet's.
class BU1013LightningBall : public BulletBase {
 public:
  static void Reflect(TypeBuilder<BU1013LightningBall>& t);

  // Set by the equipment; called once per burst, after the ball is back in its pool.
  std::function<void()> ActionBoom;

  void Init(const Info& in) override;
  void Reset() override;
  void DoAttack(int actorID) override;
  void DoDisappear() override;

  void OnTriggerEnter(const ContactEvent& ev) override;

  Color _boomColor = {0.361f, 0.949f, 0.776f, 1};
};

}  // namespace sw
