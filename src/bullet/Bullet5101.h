#pragma once
#include "bullet/BulletBase.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/ObjectRef.h"

class ActionMove;

namespace sw {

class ParticleEmitter;
struct ContactEvent;

// The first boss's bolt: flies straight at the launch speed, its sprite and its particle trail
// turned along the flight, until it meets something or 30 s have passed; puffs out with a hit
// sound on impact. Batted back by the role's weapon, it flies back the way it came at the same
// speed, turned round.
// Template settings: _actionMove (its move tween, world space), _tranRenderer (the sprite node,
// drawn pointing right), _boomColor (impact tint), _particle (the trail), plus the bullet's.
class Bullet5101 : public BulletBase {
 public:
  static constexpr float kLifeTime = 30;

  static void Reflect(TypeBuilder<Bullet5101>& t);

  void Init(const Info& in) override;
  void Reset() override;
  void DoDisappear() override;
  void Rebounding(Camp camp) override;

  void OnTriggerEnter(const ContactEvent& ev) override;

  // The angle the sprite and the trail face, in degrees from the right axis.
  float Facing() const { return _facing; }

 private:
  ActionMove* Move() const;
  // Turns the sprite and the particles' start rotation toward `direction`; a zero direction
  // keeps the last angle.
  void Face(Vec2 direction);

  Ref<ActionMove> _actionMove;
  ObjectRef _tranRenderer;
  Color _boomColor = {1.0f, 0.353f, 0.235f, 1};
  Ref<ParticleEmitter> _particle;
  float _facing = 0;
};

}  // namespace sw
