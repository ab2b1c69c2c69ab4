#pragma once
#include "platform/core/ReflectFwd.h"
#include "platform/scene/Component.h"

namespace sw {

class ActorBase;

// Life and attack of an actor; takes the damage of a blow. Life is not clamped to LifeMax and
// may go below 0. Template settings: Life, LifeMax (the life when left out), Atk.
class ActorAttribute : public Component {
 public:
  ActorBase* Actor = nullptr;
  int Life = 0;
  int LifeMax = 0;
  int Atk = 0;
  // A second name for Life: reads and writes the same value.
  int& LifeNow = Life;

  // Virtual operations, in slot order.
  // Life = LifeMax = life.
  virtual void Init(int life, int atk);
  virtual void Init(int life, int lifeMax, int atk);
  // Life -= damage; at 0 or below the actor dies.
  virtual void BeAttack(int damage);

  // The template settings, for this class and every kind derived from it.
  template <class T>
  static void Reflect(TypeBuilder<T>& t) {
    t.Field("Life", &ActorAttribute::Life).Field("LifeMax", &ActorAttribute::LifeMax).Field("Atk", &ActorAttribute::Atk);
  }

 protected:
  void OnCreate() override;
};

}  // namespace sw
