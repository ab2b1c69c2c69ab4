#pragma once
#include <any>
#include <functional>

#include "actor/ActorBase.h"
#include "platform/core/Math.h"
#include "platform/core/ReflectFwd.h"
#include "tables/GTableEnums.h"

namespace sw {

// The usual impact of a bullet: Hit_Boom_1 tinted, then a small Boom_3 tinted, both at `at`.
void BulletImpactEffects(Vec2 at, Color tint);

// Base of everything launched that flies on its own: the bullets of equipment and of monsters.
// A bullet is an actor of type Bullet that comes from its manager's pool, flies from Init, and
// calls ActionEnd exactly once per launch when it is done, which hides it and takes it back.
// A pooled bullet stays registered in the actor registry but, being inactive, is unseen by
// physics and queries. Template settings: BulletID, plus the actor's.
class BulletBase : public ActorBase {
 public:
  // The launch record, copied into the bullet at launch.
  struct Info {
    int OwerID = 0;  // the monster that fired it; informational
    ActorBase::Camp Camp = ActorBase::Camp::Enemy;
    Vec3 Position;
    Vec3 Direction;
    float Speed = 0;
    int Atk = 0;
    // Kind-specific launch data (a float, an int, a small record or a node); empty when none.
    std::any Extra;
  };

  BulletBase() { ActorType = Type::Bullet; }

  // The kind, used to find the pool to return to.
  GTable::BulletID BulletID = GTable::BulletID::None;
  // Set by the manager: returns the bullet to its pool.
  std::function<void(BulletBase*)> ActionEnd;

  template <class T>
  static void Reflect(TypeBuilder<T>& t) {
    ActorBase::Reflect(t);
    t.Field("BulletID", &BulletBase::BulletID);
  }

  // Virtual operations, after those of the actor, in slot order.
  // Takes the record, moves to its position and takes its camp. Kinds extend it to fly.
  virtual void Init(const Info& in);
  // Hides the bullet; kinds extend it to stop their tweens and timers. Called by the pool on
  // creation and whenever the bullet goes back.
  virtual void Reset();
  virtual void SetScale(float scale);
  virtual void SetColor(Color c);
  // The contact rule against the actor registered under `actorID` (the other collider's object).
  virtual void DoAttack(int actorID);
  // What the bullet does when it is stopped; nothing in the base.
  virtual void DoDisappear() {}
  // Batted back into `camp`; nothing in the base.
  virtual void Rebounding(Camp /*camp*/) {}

  const Info& GetInfo() const { return _info; }
  // Between Init and its ActionEnd.
  bool IsFlying() const { return _isFlying; }
  // Counts launches: a callback that captured an older value belongs to a launch that is over.
  int Launch() const { return _launch; }

 protected:
  // Runs ActionEnd, once per launch; later calls do nothing.
  void End();
  // Whether a contact reported now belongs to this launch: a bullet relaunched while the
  // contacts of a step are being sent has not yet been in a step of its own.
  bool IsContactOfThisLaunch() const { return _isFlying && !_contactsStale; }
  // After `delay` engine seconds calls TimeUp, unless this launch is over by then. A named
  // timer of this bullet: Reset cancels it with CancelInvoke(name).
  void EndAfter(const char* name, float delay);
  // A launch's end timer ran out; ends the launch (ActionEnd) in the base.
  virtual void TimeUp() { End(); }
  // This frame's game-clock delta: 0 while the game is paused.
  float GameDelta() const;
  // Kinds that move by the physics step override this, not OnFixedUpdate.
  virtual void OnFixedStep(float /*dt*/) {}
  void OnFixedUpdate(float dt) final;

  Info _info;

 private:
  // The role's weapon bats the bullet back when the role carries a piece that does so; true
  // when it did.
  bool ReboundOnRoleWeapon();

  bool _isFlying = false;
  bool _contactsStale = false;
  int _launch = 0;
};

}  // namespace sw
