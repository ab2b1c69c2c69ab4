#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "MonsterFixture.h"
#include "actor/ActorAttribute.h"
#include "actor/ActorCollider.h"
#include "bullet/BulletBase.h"
#include "bullet/BulletManager.h"
#include "fx/SpriteFillColor.h"
#include "monster/MonsterActor.h"
#include "monster/MonsterMove5104.h"
#include "monster/MonsterShield5103.h"
#include "monster/MonsterSkill5103.h"
#include "monster/MonsterSkill5104.h"
#include "monster/MonsterSkill5105.h"
#include "platform/scene/SceneObject.h"
#include "role/RoleManager.h"
#include "tables/GTableMonster.h"

namespace sw::monster_test {
namespace {

using Type = ActorBase::Type;
using S = MonsterSkill5103::State;

class FinalBossTest : public MonsterFixture {
 protected:
  void SetUp() override {
    MonsterFixture::SetUp();
    bullets_ = &engine().CreateObject("BulletManager").AddComponent<BulletManager>();
  }
  RoleManager& Roles() {
    auto& roles = engine().CreateObject("RoleManager").AddComponent<RoleManager>();
    roles._prefabBase = "Prefab/Role/RoleBase";
    roles._isInBattle = true;
    for (int i = 0; i < 30 && !roles.IsInit(); ++i) engine().RunFrames(1);
    EXPECT_TRUE(roles.IsInit());
    return roles;
  }
  MonsterSkill5103& Boss(Vec2 at) {
    MonsterActor& m = Make(5103, at);
    auto* skill = ComponentCast<MonsterSkill5103>(m.Skill());
    EXPECT_NE(skill, nullptr);
    return *skill;
  }
  // The monster bullets in flight, in the order the pool made them.
  std::vector<BulletBase*> Flying() const {
    std::vector<BulletBase*> all;
    std::vector<BulletBase*> live;
    bullets_->Object().GetComponentsInChildren<BulletBase>(all);
    for (BulletBase* b : all) {
      if (b->Object().ActiveInHierarchy()) live.push_back(b);
    }
    return live;
  }
  template <class F>
  double RunUntil(double seconds, F done) {
    int frames = 0;
    for (; frames < seconds * 60 && !done(); ++frames) engine().RunFrames(1);
    return frames / 60.0;
  }
  int Life(const MonsterSkill5103& s) const { return s.Actor->ActorAttribute->Life; }
  // Sends the creature out and strikes it once, so it flies home into the shield.
  void BreakShield(MonsterSkill5103& boss) {
    boss.SetState(S::Weapon);
    boss.ShowWeapon();
    MonsterSkill5104* creature = boss.Weapon();
    ASSERT_NE(creature, nullptr);
    creature->Actor->BeAttack(1, creature->Actor->GetPosition(), Type::Weapon);
    RunUntil(5, [&] { return boss.CurrentState() == S::Weak; });
    ASSERT_EQ(boss.CurrentState(), S::Weak);
  }

  BulletManager* bullets_ = nullptr;
};

// One bullet phase: ring, ring, fan, four times over, one volley every BulletTime; the creature
// comes out one BulletTime after the last volley.
TEST_F(FinalBossTest, ABulletPhaseFiresRingRingFanFourTimesThenReleasesTheCreature) {
  Target("Role", Type::Role, {0, -40});
  MonsterSkill5103& boss = Boss({0, 8});
  const float step = boss.Params().BulletTime;
  ASSERT_GT(step, 0.1f);
  boss.SetState(S::Bullet);
  std::vector<size_t> volleys;
  std::vector<double> times;
  size_t before = Flying().size();
  int frames = 0;
  while (boss.CurrentState() == S::Bullet && frames < 60 * 20) {
    engine().RunFrames(1);
    ++frames;
    const size_t now = Flying().size();
    if (now != before) {
      volleys.push_back(now - before);
      times.push_back(frames / 60.0);
    }
    before = now;
  }
  EXPECT_EQ(volleys, (std::vector<size_t>{6, 6, 12, 6, 6, 12, 6, 6, 12, 6, 6, 12}));
  ASSERT_EQ(times.size(), 12u);
  for (size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(times[i], step * (i + 1), 1.5 / 60) << i;
  EXPECT_EQ(boss.CurrentState(), S::Weapon);
  EXPECT_NEAR(frames / 60.0, step * 13, 1.5 / 60);
  ASSERT_NE(boss.Weapon(), nullptr);
  EXPECT_TRUE(boss.Weapon()->Actor->IsActorShow());
  EXPECT_TRUE(boss.Weapon()->IsOut());
}

TEST_F(FinalBossTest, RingsAlternateTheirOffsetAndFansSpreadAroundTheRole) {
  Target("Role", Type::Role, {4, 0});
  MonsterSkill5103& boss = Boss({0, 8});
  const Vec2 centre = boss.Actor->GetPosition().xy();
  auto directions = [&](size_t from) {
    std::vector<Vec2> out;
    const std::vector<BulletBase*> live = Flying();
    for (size_t i = from; i < live.size(); ++i) out.push_back(live[i]->GetInfo().Direction.xy());
    return out;
  };
  auto expectAngles = [](const std::vector<Vec2>& got, Vec2 base, float first, float step) {
    ASSERT_FALSE(got.empty());
    std::set<size_t> matched;
    for (size_t i = 0; i < got.size(); ++i) {
      const Vec2 want = Rotate(base, first + step * static_cast<float>(i));
      for (size_t k = 0; k < got.size(); ++k) {
        if ((got[k] - want).Length() < 1e-3f) matched.insert(i);
      }
    }
    EXPECT_EQ(matched.size(), got.size()) << "first " << first;
  };
  boss.AddBullet1();
  const std::vector<Vec2> ring1 = directions(0);
  ASSERT_EQ(ring1.size(), 6u);
  expectAngles(ring1, {-1, 0}, 0, 30);
  boss.AddBullet1();
  const std::vector<Vec2> ring2 = directions(6);
  ASSERT_EQ(ring2.size(), 6u);
  expectAngles(ring2, {-1, 0}, 15, 30);
  EXPECT_FALSE(boss.Bullet1Offset());  // back to the first offset for the next ring
  for (const Vec2& d : ring1) EXPECT_LE(d.y, 1e-4f);  // a half fan below the boss

  boss.AddBullet2(Vec3(4, 0, 0));
  const std::vector<Vec2> fan = directions(12);
  ASSERT_EQ(fan.size(), 12u);
  expectAngles(fan, (Vec2(4, 0) - centre).Normalized(), -27.5f, 5);
  // Each shot starts 3 units out along its way.
  for (BulletBase* b : Flying()) {
    const BulletBase::Info& info = b->GetInfo();
    EXPECT_NEAR((info.Position.xy() - centre).Length(), 3, 1e-3f);
    EXPECT_EQ(info.Camp, ActorBase::Camp::Enemy);
    EXPECT_FLOAT_EQ(info.Speed, boss.Params().BulletSpeed);
  }
}

// Behind its shield the boss's body is out of reach: the role's blade only makes the shield
// flash. Broken (the creature home), the same blade hurts it; WeakTime later the shield is back.
TEST_F(FinalBossTest, OnlyAWeakBossCanBeHurtAndBladesOnTheShieldOnlyFlashIt) {
  RoleManager& roles = Roles();
  MonsterSkill5103& boss = Boss(roles.RolePosition().xy() + Vec2(0, 1.6f));
  MonsterShield5103* shield = boss.Shield();
  ASSERT_NE(shield, nullptr);
  EXPECT_FALSE(boss.Actor->IsCanBeAttack());
  const int full = Life(boss);
  Run(3);
  EXPECT_GT(shield->Blocks(), 0);
  EXPECT_EQ(Life(boss), full);

  BreakShield(boss);
  const int blocks = shield->Blocks();
  EXPECT_TRUE(boss.Actor->IsCanBeAttack());
  Run(0.5);
  EXPECT_FALSE(shield->IsActorShow());
  Run(2);
  EXPECT_LT(Life(boss), full);
  EXPECT_EQ(shield->Blocks(), blocks);

  RunUntil(boss.Params().WeakTime + 1, [&] { return boss.CurrentState() == S::Idle; });
  EXPECT_EQ(boss.CurrentState(), S::Idle);
  EXPECT_TRUE(shield->IsActorShow());
  EXPECT_FALSE(boss.Actor->IsCanBeAttack());
}

TEST_F(FinalBossTest, TheCrackShowsOnceHalfTheLifeIsGone) {
  Target("Role", Type::Role, {0, -40});
  MonsterSkill5103& boss = Boss({0, 8});
  SceneObject* crack = boss._nodeLieHen.Get();
  ASSERT_NE(crack, nullptr);
  EXPECT_FALSE(crack->ActiveSelf());
  auto* m = ComponentCast<MonsterActor>(boss.Actor);
  const int toHalf = Life(boss) - boss.DamagedLife();
  m->BeAttack(toHalf - 1, m->GetPosition(), Type::Weapon);
  Run(0.2);
  EXPECT_FALSE(crack->ActiveSelf());
  m->BeAttack(1, m->GetPosition(), Type::Weapon);
  EXPECT_TRUE(crack->ActiveSelf());
}

// Summons: hearts only on odd summons; the minions come from a pool of 20 made up front, and a
// minion given back and taken again has its full life, Idle and its collider.
TEST_F(FinalBossTest, EvenSummonsCarryNoHeartsAndReusedMinionsComeBackWhole) {
  Target("Role", Type::Role, {0, -40});
  MonsterSkill5103& boss = Boss({0, 8});
  const auto& pool = boss.MinionPool();
  EXPECT_EQ(pool.Created(), 20u);
  EXPECT_EQ(pool.InUseCount(), 0u);

  boss.StartAction();
  RunUntil(10, [&] { return boss.SummonCount() == 1; });
  Run(boss.Params().MonsterCloudTime + 0.2);
  const size_t afterFirst = pool.InUseCount();
  EXPECT_GE(afterFirst, 3u * 3);  // three groups (the boss's and two clouds) of 3 to 5
  std::set<MonsterSkill5105*> first;
  pool.ForEachItem([&](MonsterSkill5105* s) { first.insert(s); });

  boss.SetState(S::Idle);
  RunUntil(10, [&] { return boss.SummonCount() == 2; });
  Run(boss.Params().MonsterCloudTime + 0.2);
  int secondSummon = 0;
  pool.ForEachItem([&](MonsterSkill5105* s) {
    if (first.count(s)) return;
    ++secondSummon;
    EXPECT_FALSE(s->IsHasHeart());
    EXPECT_FALSE(s->_nodeHeart->ActiveSelf());
  });
  EXPECT_GE(secondSummon, 1);

  // A certain heart shows on every minion of a group.
  boss.DoMonster(Vec3(0, 0, 0), 1.f);
  int hearts = 0;
  pool.ForEachItem([&](MonsterSkill5105* s) { hearts += s->IsHasHeart() && s->Actor->GetPosition().y < 1.f; });
  EXPECT_GE(hearts, 3);

  // Kill one: it goes back (hidden), and the next group takes it again, whole.
  MonsterSkill5105* victim = nullptr;
  pool.ForEachItem([&](MonsterSkill5105* s) { victim = victim ? victim : s; });
  ASSERT_NE(victim, nullptr);
  const size_t idleBefore = pool.IdleCount();
  victim->Actor->BeAttack(100, victim->Actor->GetPosition(), Type::Weapon);
  EXPECT_TRUE(victim->Actor->IsDie());
  EXPECT_FALSE(victim->Actor->IsActorShow());
  EXPECT_EQ(pool.IdleCount(), idleBefore + 1);
  while (pool.IdleCount() > 0) boss.DoMonster(Vec3(0, -3, 0), 0.f);
  EXPECT_EQ(victim->Actor->ActorState, ActorBase::State::Idle);
  EXPECT_TRUE(victim->Actor->IsActorShow());
  EXPECT_TRUE(victim->Actor->IsCanBeAttack());
  const auto* row = ComponentCast<MonsterActor>(victim->Actor)->Row();
  EXPECT_EQ(victim->Actor->ActorAttribute->Life, row->HP);
}

TEST_F(FinalBossTest, MinionsStopAndGoTowardTheRole) {
  Target("Role", Type::Role, {0, 0});
  MonsterSkill5103& boss = Boss({0, 12});
  boss.DoMonster(Vec3(0, 6, 0), 0.f);
  MonsterSkill5105* minion = nullptr;
  boss.MinionPool().ForEachItem([&](MonsterSkill5105* s) { minion = minion ? minion : s; });
  ASSERT_NE(minion, nullptr);
  const auto& p = minion->Params();
  const Vec2 start = minion->Actor->GetPosition().xy();
  EXPECT_EQ(minion->CurrentState(), MonsterSkill5105::State::Stop);
  Run(p.StopTime - 0.1);
  EXPECT_EQ(minion->Actor->GetPosition().xy(), start);
  Run(0.2);
  EXPECT_EQ(minion->CurrentState(), MonsterSkill5105::State::Move);
  Run(p.MoveTime);
  EXPECT_EQ(minion->CurrentState(), MonsterSkill5105::State::Stop);
  const Vec2 stepped = minion->Actor->GetPosition().xy();
  EXPECT_LT(stepped.Length(), start.Length() - p.MoveSpeed * p.MoveTime * 0.8f);
  Run(0.3);
  EXPECT_EQ(minion->Actor->GetPosition().xy(), stepped);
}

// The creature, made on its own with a stand-in for the shield.
class WeaponCreatureTest : public FinalBossTest {
 protected:
  MonsterSkill5104& Creature(Vec2 at) {
    MonsterActor& m = Make(5104, at);
    auto* skill = ComponentCast<MonsterSkill5104>(m.Skill());
    EXPECT_NE(skill, nullptr);
    home_ = &engine().CreateObject("ShieldStandIn");
    home_->SetPosition({0, 8});
    skill->InitMoveInfo(home_, 2.4f);
    skill->ActionMoveEnd = [this] { ++homeCalls_; };
    skill->Show(Vec3(at));
    return *skill;
  }
  SceneObject* home_ = nullptr;
  int homeCalls_ = 0;
};

TEST_F(WeaponCreatureTest, ItKeepsItsDistanceWithADeadBandInsideFollowMin) {
  Target("Role", Type::Role, {0, 0});
  MonsterSkill5104& probe = Creature({0, -3});
  const float min = probe.Params().FollowMin;
  const float max = probe.Params().FollowMax;
  struct Case {
    float d;
    int sign;  // -1 closer, 0 still, +1 farther
  };
  for (const Case c : {Case{min - 0.1f, 0}, Case{min + 1.f, -1}, Case{min - 0.5f, +1}, Case{max + 0.5f, 0}}) {
    probe.Actor->SetPosition(Vec3(c.d, 0, 0));
    engine().RunFrames(3);
    probe.Actor->SetPosition(Vec3(c.d, 0, 0));
    engine().RunFrames(2);
    const float now = probe.Actor->GetPosition().x;
    if (c.sign == 0) {
      EXPECT_FLOAT_EQ(now, c.d) << c.d;
    } else {
      EXPECT_EQ(now > c.d ? 1 : -1, c.sign) << c.d;
    }
  }
}

// Struck, it flies home re-aimed every frame at where the shield is now, arrives within one step
// and says so once; the next release fights with its full life.
TEST_F(WeaponCreatureTest, StruckItFliesHomeToAMovingShieldAndComesBackWhole) {
  Target("Role", Type::Role, {0, 0});
  MonsterSkill5104& c = Creature({0, -2});
  const int full = c.Actor->ActorAttribute->Life;
  c.Actor->BeAttack(3, c.Actor->GetPosition(), Type::Weapon);
  EXPECT_TRUE(c.IsMoveToTarget());
  EXPECT_FALSE(c.Actor->IsCanBeAttack());
  engine().RunFrames(10);
  home_->SetPosition({5, 4});  // the shield moved: the flight bends after it
  RunUntil(5, [&] { return homeCalls_ > 0; });
  EXPECT_EQ(homeCalls_, 1);
  EXPECT_FALSE(c.Actor->IsActorShow());
  EXPECT_FALSE(c.IsMoveToTarget());
  EXPECT_LT(Vec2::Distance(c.Actor->GetPosition().xy(), {5, 4}), 2.4f + c.Params().BackSpeed / 60 + 1e-3f);
  Run(1);
  EXPECT_EQ(homeCalls_, 1);

  c.Show(Vec3(0, -2, 0));
  EXPECT_EQ(c.Actor->ActorAttribute->Life, full);
  EXPECT_EQ(c.Actor->ActorState, ActorBase::State::Idle);
  EXPECT_TRUE(c.Actor->IsCanBeAttack());
}

// Killed before it is home, it hides and still sends the shield-break on; Show brings it back.
TEST_F(WeaponCreatureTest, DeadBeforeItsReturnItStillEndsItsFlight) {
  Target("Role", Type::Role, {0, 0});
  MonsterSkill5104& c = Creature({0, -2});
  c.Actor->BeAttack(1000, c.Actor->GetPosition(), Type::Weapon);
  EXPECT_TRUE(c.Actor->IsDie());
  EXPECT_EQ(homeCalls_, 1);
  EXPECT_FALSE(c.Actor->IsActorShow());
  Run(1);
  EXPECT_EQ(homeCalls_, 1);
  c.Show(Vec3(0, -2, 0));
  EXPECT_EQ(c.Actor->ActorState, ActorBase::State::Idle);
  EXPECT_TRUE(c.Actor->IsActorShow());
  EXPECT_EQ(c.Actor->ActorAttribute->Life, ComponentCast<MonsterActor>(c.Actor)->Row()->HP);
}

// A boss whose creature died in flight still turns weak.
TEST_F(FinalBossTest, TheBossTurnsWeakWhenItsCreatureDiesOnTheWayHome) {
  Target("Role", Type::Role, {0, -40});
  MonsterSkill5103& boss = Boss({0, 8});
  boss.SetState(S::Weapon);
  boss.ShowWeapon();
  MonsterSkill5104* creature = boss.Weapon();
  ASSERT_NE(creature, nullptr);
  creature->Actor->BeAttack(1000, creature->Actor->GetPosition(), Type::Weapon);
  EXPECT_EQ(boss.CurrentState(), S::Weak);
}

// The boss's death takes its creature and every minion out of the fight.
TEST_F(FinalBossTest, TheBossesDeathSendsItsCreatureAndMinionsOutOfTheFight) {
  Target("Role", Type::Role, {0, -40});
  MonsterSkill5103& boss = Boss({0, 8});
  boss.DoMonster(Vec3(0, 2, 0), 0.f);
  BreakShield(boss);
  boss.Actor->BeAttack(1000, boss.Actor->GetPosition(), Type::Weapon);
  EXPECT_EQ(boss.CurrentState(), S::Die);
  EXPECT_EQ(boss.Weapon()->Actor->ActorState, ActorBase::State::GameFinish);
  int out = 0;
  boss.MinionPool().ForEachItem([&](MonsterSkill5105* s) {
    EXPECT_EQ(s->Actor->ActorState, ActorBase::State::GameFinish);
    ++out;
  });
  EXPECT_GE(out, 3);
}

}  // namespace
}  // namespace sw::monster_test
