// An actor is an ActorBase on a scene object with up to seven components on it or below it.
// It takes blows through BeAttack, dies once, and is knocked back through its move component.
#include <cmath>

#include "ActorFixture.h"
#include "actor/ActorBuff.h"
#include "actor/ActorUI.h"
#include "platform/core/ComponentRegistry.h"

namespace sw::actor_test {
namespace {

using ActorBaseTest = ActorFixture;
using State = ActorBase::State;
using Type = ActorBase::Type;

// Most components sit on Body, two levels below the actor and under the inactive Model, so the
// search has to go deeper than direct children and include inactive objects.
TEST_F(ActorBaseTest, TemplateSetsFieldsByNameAndComponentsAreFoundOnInactiveChildren) {
  WriteResource("Actors/Slime.json", R"({"root": {"name": "Slime", "components": [
      {"type": "ActorBase", "ActorType": "Monster", "ActorCamp": "Enemy", "TableID": 1101},
      {"type": "ActorAttribute", "Life": 5, "Atk": 2}],
    "children": [{"name": "Model", "active": false, "children": [{"name": "Body", "components": [
      {"type": "ActorMove", "MoveSpeed": 1.5, "RetreatSpeed": 4, "RetreatTime": 0.25},
      {"type": "ActorRender"}, {"type": "ActorSkill"}, {"type": "ActorUI"}, {"type": "ActorBuff"},
      {"type": "CircleCollider", "radius": 0.4}, {"type": "ActorCollider"}]}]}]}})");
  SceneObject* slime = engine().Instantiate("Actors/Slime");
  ASSERT_NE(slime, nullptr);
  auto* actor = slime->GetComponent<ActorBase>();
  ASSERT_NE(actor, nullptr);
  EXPECT_EQ(actor->ActorType, Type::Monster);
  EXPECT_EQ(actor->ActorCamp, ActorBase::Camp::Enemy);
  EXPECT_EQ(actor->TableID, 1101);
  EXPECT_EQ(actor->ActorState, State::None);
  // The creation hook registered it under its own object.
  EXPECT_EQ(registry_->GetActor(slime->InstanceId()), actor);

  actor->InitActorComponent();
  SceneObject* body = slime->FindPath("Model/Body");
  ASSERT_TRUE(actor->ActorAttribute && actor->ActorMove && actor->ActorRender && actor->ActorSkill &&
              actor->ActorUI && actor->ActorBuff && actor->ActorCollider);
  EXPECT_EQ(&actor->ActorMove->Object(), body);
  EXPECT_EQ(actor->ActorAttribute->LifeMax, 5);  // left out: the life
  EXPECT_EQ(actor->ActorAttribute->Atk, 2);
  EXPECT_FLOAT_EQ(actor->ActorMove->MoveSpeed, 1.5f);
  EXPECT_FLOAT_EQ(actor->ActorMove->RetreatTime, 0.25f);
  for (ActorBase* back : {actor->ActorAttribute->Actor, actor->ActorMove->Actor, actor->ActorRender->Actor,
                          actor->ActorSkill->Actor, actor->ActorUI->Actor, actor->ActorBuff->Actor,
                          actor->ActorCollider->Actor}) {
    EXPECT_EQ(back, actor);
  }
  // The collider's object is the body, found though it was built inactive.
  EXPECT_EQ(actor->ActorCollider->InstanceID(), body->InstanceId());
  // True although Model is inactive: a hidden child does not make the actor itself count as
  // hidden.
  EXPECT_TRUE(actor->IsActorShow());
}

// Life and LifeNow share one value, so a write through either name is read through the other, also
// after Init.
TEST_F(ActorBaseTest, LifeNowIsLife) {
  ActorAttribute& a = *Actor("A", {0, 0}).ActorAttribute;
  a.LifeNow = 7;
  EXPECT_EQ(a.Life, 7);
  a.Init(4, 9, 1);
  EXPECT_EQ(a.LifeNow, 4);
  EXPECT_EQ(a.LifeMax, 9);
}

TEST_F(ActorBaseTest, BlowsHitUntilLifeReachesZeroThenTheDeathPlaysOnce) {
  // Life 3 against damage 2 leaves 1 and plays a hit. Damage 3 leaves 0 and damage 5 leaves -2,
  // both deaths, as life is not clamped at 0. Damage 0 still counts as a blow and plays the hit.
  struct Case {
    int life;
    int damage;
    State state;
    const char* look;
  } cases[] = {{3, 2, State::Idle, "hit"}, {3, 3, State::Die, "die"}, {3, 5, State::Die, "die"},
               {3, 0, State::Idle, "hit"}};
  int n = 0;
  for (const Case& c : cases) {
    ProbeActor& a = Actor("A" + std::to_string(n++), Spec{{0, 0}, 0.5f, Type::Monster, ActorBase::Camp::Enemy, c.life});
    int deaths = 0;
    a.ActionDie.Add([&](ActorBase& dying) {
      EXPECT_EQ(&dying, &a);
      ++deaths;
    });
    a.BeAttack(c.damage, Vec3{1, 0}, Type::Weapon);
    EXPECT_EQ(a.ActorState, c.state) << c.life << " - " << c.damage;
    EXPECT_EQ(a.ActorAttribute->Life, c.life - c.damage);
    // The list holds exactly one look, so a killing blow plays the death alone, with no hit before
    // it.
    EXPECT_EQ(Render(a).calls, std::vector<std::string>{c.look});
    // The skill component hears of the blow whether or not it kills.
    EXPECT_EQ(Skill(a).blows, 1);
    EXPECT_EQ(deaths, c.state == State::Die ? 1 : 0);
  }
}

TEST_F(ActorBaseTest, DeadActorsAndThoseThatLeftTheFightIgnoreBlows) {
  for (State s : {State::Die, State::GameFinish}) {
    ProbeActor& a = Actor("A", {0, 0});
    int deaths = 0;
    a.ActionDie += [&](ActorBase&) { ++deaths; };
    // Death is reached through a real blow, 3 damage against the default life of 3, while
    // GameFinish is set directly.
    if (s == State::Die) {
      a.BeAttack(3, {}, Type::Weapon);  // dies
    } else {
      a.SetState(s);
    }
    // Taken after the setup, so the checks below measure only what the two later blows change.
    const int life = a.ActorAttribute->Life;
    const size_t looks = Render(a).calls.size();
    a.BeAttack(3, {}, Type::Bullet);
    a.BeAttack(3, {}, Type::Weapon);
    EXPECT_EQ(a.ActorState, s);
    EXPECT_EQ(a.ActorAttribute->Life, life);
    EXPECT_EQ(Render(a).calls.size(), looks);
    // The single death comes from the setup blow, not from the two that follow.
    EXPECT_EQ(deaths, s == State::Die ? 1 : 0);
  }
}

TEST_F(ActorBaseTest, RepeatedStateIsIgnoredSoTheDeathCallbackFiresOnce) {
  ProbeActor& a = Actor("A", {0, 0});
  std::vector<int> heard;
  // Declared ahead and captured by reference, because the first listener needs the handle that the
  // second Add returns only later.
  int second = 0;
  a.ActionDie.Add([&](ActorBase& dying) {
    heard.push_back(1);
    // While a death is told, a removed listener is skipped and an added one waits for the next.
    dying.ActionDie.Remove(second);
    dying.ActionDie.Add([&](ActorBase&) { heard.push_back(3); });
  });
  second = a.ActionDie.Add([&](ActorBase&) { heard.push_back(2); });
  a.SetState(State::Idle);  // the current state: nothing
  // The fixture leaves the actor in Idle with the counter at 0, so a count here could only come
  // from the repeated state.
  EXPECT_EQ(a.states, 0);
  a.SetState(State::Die);
  a.SetState(State::Die);
  EXPECT_EQ(a.states, 1);
  // The first listener removes the second before its turn and adds a third during the call, so
  // only 1 is heard. The repeated Die must not reach the callbacks, or the third listener would be
  // heard as well.
  EXPECT_EQ(std::vector<int>{1}, heard);
}

TEST_F(ActorBaseTest, AnActorWithoutComponentsTakesBlowsAndIgnoresKnockBack) {
  SceneObject& o = engine().CreateObject("Bare");
  auto& bare = o.AddComponent<ProbeActor>();
  auto& render = o.AddComponent<ActorRender>();
  // The render is there so that DoRetreat can be called; the pointers to the other components stay
  // null.
  bare.InitActorComponent();
  EXPECT_TRUE(bare.IsCanBeAttack());  // no collider component
  bare.BeAttack(100, {}, Type::Weapon);
  // The state is still None because this actor is not built by the fixture's Actor helper, which
  // sets Idle.
  EXPECT_EQ(bare.ActorState, State::None);  // no attribute: nothing to kill
  render.DoRetreat({1, 1});                  // no move component: nothing happens
  EXPECT_EQ(bare.ActorMove, nullptr);
}

TEST_F(ActorBaseTest, CanBeAttackedFollowsTheCollider) {
  ProbeActor& a = Actor("A", {0, 0});
  EXPECT_TRUE(a.IsCanBeAttack());
  // The actor stays alive and shown; switching off the collider is enough to end its being
  // attackable.
  a.ActorCollider->EnableCollider(false);
  EXPECT_FALSE(a.IsCanBeAttack());
}

TEST_F(ActorBaseTest, ShowingAndPositions) {
  ProbeActor& a = Actor("A", {1, 2});
  EXPECT_EQ(a.GetPosition(), (Vec3{1, 2, 0}));
  a.SetPosition({3, -1, 5});
  // The depth of 5 is dropped: the position reads back with z 0.
  EXPECT_EQ(a.GetPosition(), (Vec3{3, -1, 0}));
  a.SetShow(false);
  EXPECT_FALSE(a.IsActorShow());
  // Hidden through SetShow and shown through EnableShow, so both must act on the same state.
  a.EnableShow(true);
  EXPECT_TRUE(a.IsActorShow());
}

TEST_F(ActorBaseTest, ColliderGeometry) {
  ProbeActor& a = Actor("A", {0, 0});
  ProbeActor& b = Actor("B", {3, 0});
  engine().RunFrames(1);
  // A point outside comes to the edge, one inside stays.
  Vec3 edge = a.ActorCollider->ClosePoint({2, 0, 4});
  // The circle has radius 0.5 around the origin, so the point at x 2 comes in to x 0.5, and its z
  // of 4 is flattened to 0.
  EXPECT_NEAR(edge.x, 0.5f, 1e-4f);
  EXPECT_EQ(edge.z, 0);
  EXPECT_EQ(a.ActorCollider->ClosePoint({0.1f, 0.1f}), (Vec3{0.1f, 0.1f, 0}));
  ColliderDistance d = a.ActorCollider->Distance(b.ActorCollider->Collider());
  ASSERT_TRUE(d.isValid);
  // Centres 3 apart less two radii of 0.5 leave a gap of 2.
  EXPECT_NEAR(d.distance, 2, 1e-4f);
  EXPECT_NEAR(d.pointA.x, 0.5f, 1e-4f);  // on A's own collider
  // With no collider to measure against the result is marked invalid, so isValid has to be tested
  // before the distance is used.
  EXPECT_FALSE(a.ActorCollider->Distance(nullptr).isValid);
  a.ActorCollider->SetColliderOffset({0.5f, 0});
  EXPECT_EQ(a.ActorCollider->ColliderOffset(), (Vec2{0.5f, 0}));
}

}  // namespace
}  // namespace sw::actor_test
