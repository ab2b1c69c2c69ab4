/*
 * Keeps an actor's life and attack numbers and switches the linked actor to Die when a blow uses
 * up its life.
 */
#include "actor/ActorAttribute.h"

#include "actor/ActorBase.h"
#include "platform/core/Reflect.h"

namespace sw {

void ActorAttribute::OnCreate() {
  if (LifeMax == 0) LifeMax = Life;
}

void ActorAttribute::Init(int life, int atk) {
  Life = life;
  LifeMax = life;
  Atk = atk;
}

void ActorAttribute::Init(int life, int lifeMax, int atk) {
  Life = life;
  LifeMax = lifeMax;
  Atk = atk;
}

void ActorAttribute::BeAttack(int damage) {
  Life -= damage;
  // Until InitActorComponent has set Actor, life still drops but no death follows.
  if (Life <= 0 && Actor) Actor->SetState(ActorBase::State::Die);
}

SW_REGISTER_COMPONENT(ActorAttribute);

}  // namespace sw
