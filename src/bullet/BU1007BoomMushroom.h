#pragma once
#include "bullet/BulletBase.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/ObjectRef.h"

class ActionScale;

namespace sw {

class Collider;
struct ContactEvent;

// The mushroom a dead monster leaves: it pops up (untouchable while it grows) and waits for the
// role's blade (a Weapon of its own camp); that touch bursts it, hurting every live actor of
// another camp within _damageRadiu (the launch's Extra, a float) and showing the blast ring.
// Anything else that touches it leaves it be; unburst, it ends quietly after kLifeTime.
// Template settings: _actionScale (its pop), _collider, plus the bullet's.
class BU1007BoomMushroom : public BulletBase {
 public:
  static constexpr float kLifeTime = 10;
  static constexpr float kPopScale = 1.1f;
  static constexpr float kPopTime = 0.2f;
  static constexpr float kSettleTime = 0.1f;

  // The burst every bomb shares: sound, a blow on every live actor of another camp than
  // `bomb` within `radius` of it, and the ring sized to the blast. The bomb ends itself
  // afterwards.
  static void Explode(BulletBase& bomb, float radius);

  static void Reflect(TypeBuilder<BU1007BoomMushroom>& t);

  void Init(const Info& in) override;
  void Reset() override;

  float DamageRadius() const { return _damageRadiu; }
  // Grown and touchable.
  bool IsReady() const { return _isReady; }

  void OnTriggerEnter(const ContactEvent& ev) override;

  Ref<ActionScale> _actionScale;
  Ref<Collider> _collider;

 protected:
  void TimeUp() override;

 private:
  void EnableCollider(bool on);
  void Ready();

  float _damageRadiu = 0;
  bool _isReady = false;
};

}  // namespace sw
