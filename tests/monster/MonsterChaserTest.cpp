#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "MonsterFixture.h"
#include "actor/ActorAttribute.h"
#include "actor/ActorCollider.h"
#include "bullet/BulletBase.h"
#include "bullet/BulletManager.h"
#include "fx/ActionJump.h"
#include "monster/MonsterActor.h"
#include "monster/MonsterMove1204.h"
#include "monster/MonsterMove1301.h"
#include "monster/MonsterMove1302.h"
#include "monster/MonsterMove1401.h"
#include "monster/MonsterRenderer1204.h"
#include "monster/MonsterRendererBody.h"
#include "monster/MonsterSkill1303.h"
#include "monster/MonsterWeapon1401.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"
#include "tables/GTableData.h"
#include "userdata/GUserData.h"

namespace sw::monster_test {
namespace {

using Type = ActorBase::Type;
using Camp = ActorBase::Camp;

float DistanceTo(const MonsterActor& m, Vec2 p) { return Vec2::Distance(m.GetPosition().xy(), p); }

// 1204 row: FollowMax 8, FollowMin 2, Speed 1.8; the role stands at the origin.
TEST_F(MonsterFixture, TheBladeChaserStopsAtFollowMaxApproachesInsideAndStandsWithinFollowMin) {
  Target("Role", Type::Role, {0, 0});
  MonsterActor& far = Make(1204, {0, 8});
  MonsterActor& near = Make(1204, {7.9f, 0});
  auto* move = ComponentCast<MonsterMove1204>(near.ActorMove);
  ASSERT_NE(move, nullptr);
  EXPECT_FLOAT_EQ(move->FollowMax, 8);
  EXPECT_FLOAT_EQ(move->FollowMin, 2);
  Run(1);
  EXPECT_NEAR(DistanceTo(far, {0, 0}), 8, 1e-4);
  EXPECT_NEAR(DistanceTo(near, {0, 0}), 7.9f - 1.8f, 0.1f);
  Run(4);
  const float stood = DistanceTo(near, {0, 0});
  EXPECT_LE(stood, 2.0f);
  EXPECT_GT(stood, 2.0f - 1.8f * 2 / 60);
  EXPECT_FALSE(move->IsMoving());
  Run(1);
  EXPECT_FLOAT_EQ(DistanceTo(near, {0, 0}), stood);
}

TEST_F(MonsterFixture, ChasersDecideOnlyOnEvenFramesAndFaceTheRole) {
  Target("Role", Type::Role, {0, 0});
  MonsterActor& right = Make(1204, {4, 0});
  MonsterActor& left = Make(1204, {-4, 0});
  auto* move = ComponentCast<MonsterMove1204>(right.ActorMove);
  const int64_t before = move->DecisionCount();
  const int64_t frame = engine().FrameCount();
  engine().RunFrames(11);
  int64_t even = 0;
  for (int64_t f = frame + 1; f <= frame + 11; ++f) even += f % 2 == 0;
  EXPECT_EQ(move->DecisionCount() - before, even);
  auto bodyScale = [](MonsterActor& m) {
    return ComponentCast<MonsterRenderer1204>(m.ActorRender)->_nodeRenderer.Get()->LocalScale().x;
  };
  EXPECT_GT(bodyScale(right), 0);
  EXPECT_LT(bodyScale(left), 0);
}

// Touching the role starts a back-off away from it, which slows by BackSpeedAcc (12) per second
// at each decision and ends below 0.01; a wall ends one at once.
TEST_F(MonsterFixture, TheBladeChaserBacksOffTheRoleUntilTheBackOffDiesAway) {
  MonsterActor& m = Make(1204, {0, 0});
  auto* move = ComponentCast<MonsterMove1204>(m.ActorMove);
  Target("Role", Type::Role, {0.5f, 0});
  Run(2.0 / 60);
  ASSERT_TRUE(move->IsBack());
  EXPECT_LT(move->BackVelocity().x, 0);
  EXPECT_NEAR(move->BackVelocity().Length(), 6, 0.5f);
  Run(0.5);
  EXPECT_TRUE(move->IsBack());
  EXPECT_LT(m.GetPosition().x, -0.5f);
  Run(0.6);
  EXPECT_FALSE(move->IsBack());
  EXPECT_EQ(move->BackVelocity(), Vec2{});

  move->Back(Vec3(m.GetPosition().x + 1, m.GetPosition().y, 0));
  ASSERT_TRUE(move->IsBack());
  Target("Wall", Type::Wall, m.GetPosition().xy() + Vec2{0, 0.5f}, Camp::Neutral, "Wall");
  Run(2.0 / 60);
  EXPECT_FALSE(move->IsBack());
  EXPECT_TRUE(move->IsRetreat());
}

// 1301 (FollowMin 2.5) stands within half a unit inside FollowMin and backs away closer in;
// 1401 (FollowMin 3) does so within a fifth of a unit.
TEST_F(MonsterFixture, TheEyedChaserAndTheRingKeepTheirDistanceBands) {
  struct Case {
    int id;
    float distance;
    int expect;  // -1 backs away, 0 stands, +1 closes in
  };
  const Case cases[] = {{1301, 2.5f - 0.3f, 0}, {1301, 2.5f - 0.6f, -1}, {1301, 4, 1},
                        {1401, 3 - 0.1f, 0},    {1401, 3 - 0.3f, -1},    {1401, 5, 1}};
  float x = 0;
  for (const Case& c : cases) {
    x += 30;
    Target("Role", Type::Role, {x, 0});
    MonsterActor& m = Make(c.id, {x, c.distance});
    Run(0.25);
    const float d = DistanceTo(m, {x, 0});
    if (c.expect == 0) {
      EXPECT_NEAR(d, c.distance, 1e-4) << c.id << " at " << c.distance;
    } else if (c.expect < 0) {
      // It backs out only as far as the standing band.
      EXPECT_GT(d, c.distance + 0.05f) << c.id << " at " << c.distance;
    } else {
      EXPECT_LT(d, c.distance - 0.2f) << c.id << " at " << c.distance;
    }
  }
}

TEST_F(MonsterFixture, DefeatingAChaserCountsItsUnlockFactor) {
  GuserUnlock& unlock = Data().DUnlock();
  const int a = unlock.GetFactorValue(GTable::UnlockFactor::Defeat1204);
  const int b = unlock.GetFactorValue(GTable::UnlockFactor::Defeat1301);
  Make(1204, {0, 0}).BeAttack(100, {}, Type::Weapon);
  Make(1301, {10, 0}).BeAttack(100, {}, Type::Weapon);
  Make(1401, {20, 0}).BeAttack(100, {}, Type::Weapon);
  EXPECT_EQ(unlock.GetFactorValue(GTable::UnlockFactor::Defeat1204), a + 1);
  EXPECT_EQ(unlock.GetFactorValue(GTable::UnlockFactor::Defeat1301), b + 1);
}

// The ring's blades pass through walls and props and never reverse; the role's blade shatters
// the one it strikes: its collider goes off at once, it shrinks away and hides in 0.3 s.
TEST_F(MonsterFixture, TheRingsBladesShatterOnTheRolesBladeAndIgnoreWalls) {
  MonsterActor& m = Make(1401, {0, 0});
  auto* node = m.Object().GetComponentInChildren<MonsterWeaponNode1401>();
  ASSERT_NE(node, nullptr);
  ASSERT_EQ(node->Weapons().size(), 1u);
  auto* blade = ComponentCast<MonsterWeapon1401>(node->Weapons()[0]);
  ASSERT_NE(blade, nullptr);
  std::vector<int> attacks;
  node->ActionAttack = [&](int id, Vec3) { attacks.push_back(id); };
  const float speed = node->SpeedCurrent();
  for (Type t : {Type::Wall, Type::Stone, Type::Grass, Type::RoadSigns, Type::WallVertical, Type::Bullet}) {
    ActorBase& other = Target("Other", t, {30, 0}, Camp::Neutral, "Prop", true);
    node->WeaponCollision(*blade, *blade->OwnCollider(), *other.ActorCollider->Collider());
  }
  EXPECT_TRUE(attacks.empty());
  EXPECT_FALSE(blade->IsShattered());

  ActorBase& role = Target("Role", Type::Role, {40, 0});
  node->WeaponCollision(*blade, *blade->OwnCollider(), *role.ActorCollider->Collider());
  EXPECT_EQ(attacks, std::vector<int>{role.InstanceID()});
  EXPECT_FALSE(blade->IsShattered());
  EXPECT_FLOAT_EQ(node->SpeedCurrent(), speed);

  ActorBase& sword = Target("Sword", Type::Weapon, {50, 0}, Camp::Friendly, "RoleWeapon", true);
  node->WeaponCollision(*blade, *blade->OwnCollider(), *sword.ActorCollider->Collider());
  EXPECT_EQ(attacks.size(), 2u);
  EXPECT_TRUE(blade->IsShattered());
  EXPECT_FLOAT_EQ(node->SpeedCurrent(), speed);
  Run(2.0 / 60);
  EXPECT_FALSE(blade->OwnCollider()->Enabled());
  EXPECT_LT(blade->Object().LocalScale().x, 1);
  EXPECT_TRUE(blade->Object().ActiveSelf());
  Run(0.3);
  EXPECT_FALSE(blade->Object().ActiveSelf());
  // A shattered blade strikes nothing more.
  node->WeaponCollision(*blade, *blade->OwnCollider(), *role.ActorCollider->Collider());
  EXPECT_EQ(attacks.size(), 2u);
}

// 1302 walks left; a wall on its left sends it right facing -x, one on its right sends it back
// left facing +x; the role it touches takes the row's ATK.
TEST_F(MonsterFixture, TheSidewaysWalkerTurnsAtWallsAndHurtsTheRole) {
  MonsterActor& m = Make(1302, {0, 0});
  auto* move = ComponentCast<MonsterMove1302>(m.ActorMove);
  ASSERT_NE(move, nullptr);
  Run(0.5);
  EXPECT_NEAR(m.GetPosition().x, -0.75f, 0.05f);
  EXPECT_EQ(m.GetPosition().y, 0);
  Target("WallLeft", Type::Wall, {m.GetPosition().x - 0.6f, 0}, Camp::Neutral, "Wall");
  Run(0.5);
  EXPECT_FLOAT_EQ(move->Heading(), 1);
  EXPECT_GT(move->CurrentMoveSpeed().x, 0);
  auto* looks = ComponentCast<MonsterRendererBody>(m.ActorRender);
  ASSERT_NE(looks, nullptr);
  EXPECT_LT(looks->_nodeRenderer.Get()->LocalScale().x, 0);
  Target("WallRight", Type::Wall, {m.GetPosition().x + 0.6f, 0}, Camp::Neutral, "Wall");
  Run(2.0 / 60);
  EXPECT_FLOAT_EQ(move->Heading(), -1);
  EXPECT_GT(looks->_nodeRenderer.Get()->LocalScale().x, 0);
  Run(0.5);

  ActorBase& role = Target("Role", Type::Role, m.GetPosition().xy() + Vec2{0.6f, 0});
  Run(2.0 / 60);
  EXPECT_EQ(role.ActorAttribute->Life, 9);
}

// 1303 row: MoveInterval 3, MoveTime 0.8, five angles. Each move event walks it down for MoveTime
// and fires one fan of five.
TEST_F(MonsterFixture, TheFanShooterStopsAndGoesAndFiresOneFanPerMove) {
  auto& bullets = engine().CreateObject("BulletManager").AddComponent<BulletManager>();
  MonsterActor& m = Make(1303, {0, 0});
  auto* skill = ComponentCast<MonsterSkill1303>(m.ActorSkill);
  ASSERT_NE(skill, nullptr);
  ASSERT_EQ(skill->BulletAngle().size(), 5u);
  auto flying = [&] {
    std::vector<BulletBase*> all;
    bullets.Object().GetComponentsInChildren<BulletBase>(all);
    std::vector<BulletBase*> live;
    for (BulletBase* b : all) {
      if (b->Object().ActiveInHierarchy()) live.push_back(b);
    }
    return live;
  };
  Run(2.9);
  EXPECT_EQ(skill->Moves(), 0);
  EXPECT_TRUE(flying().empty());
  Run(0.4);  // the timer comes round and the clip's move event has fired
  EXPECT_EQ(skill->Moves(), 1);
  const std::vector<BulletBase*> fan = flying();
  ASSERT_EQ(fan.size(), 5u);
  for (BulletBase* b : fan) {
    const BulletBase::Info& info = b->GetInfo();
    EXPECT_EQ(info.Camp, Camp::Enemy);
    EXPECT_FLOAT_EQ(info.Speed, 3.5f);
    // The row turns (0, 1) round to face down the corridor, toward the role.
    EXPECT_LT(info.Direction.y, -0.8f);
  }
  // One shot along (0, 1) turned counter-clockwise by each of the row's angles.
  for (float angle : skill->BulletAngle()) {
    const Vec2 want = Rotate({0, 1}, angle);
    int matches = 0;
    for (BulletBase* b : fan) matches += (b->GetInfo().Direction.xy() - want).Length() < 1e-3f;
    EXPECT_EQ(matches, 1) << angle;
  }
  const float y0 = m.GetPosition().y;
  EXPECT_TRUE(m.ActorMove->IsMoving());
  Run(0.9);
  EXPECT_FALSE(m.ActorMove->IsMoving());
  EXPECT_LT(m.GetPosition().y, y0 - 0.3f);
  Run(2.5);
  EXPECT_EQ(skill->Moves(), 2);
}

// A custom row with MoveInterval shorter than the 0.6 s move clip: a move starts only when the
// timer comes round (the clip's end starts none), each move event fires one fan, and a tiny
// interval starts at most one move a frame.
TEST_F(MonsterFixture, TheFanShooterMovesOnlyWhenItsTimerComesRound) {
  auto& bullets = engine().CreateObject("BulletManager").AddComponent<BulletManager>();
  auto& text = const_cast<std::string&>(GTableData::Instance()->DSkillParam().Param(1303));
  const std::string kept = text;
  struct Case {
    float interval;
    double seconds;
    int moves;  // -1: at most one a frame
  };
  // Moves start at 0.5, 1.0, 1.5, 2.0; the clip's event comes 0.2 s after each.
  const Case cases[] = {{0.5f, 2.1, 3}, {1e-4f, 1.0, -1}};
  float x = 0;
  for (const Case& c : cases) {
    text = R"({"Speed": 3.5, "BulletAngle": [170, 180, 190], "MoveInterval": )" + std::to_string(c.interval) +
           R"(, "MoveTime": 0.1})";
    x += 40;
    MonsterActor& m = Make(1303, {x, 0});
    auto* skill = ComponentCast<MonsterSkill1303>(m.ActorSkill);
    ASSERT_NE(skill, nullptr);
    auto inUse = [&] {
      const auto* pool = bullets.Pool(GTable::BulletID::Monster1101);
      return pool ? pool->InUseCount() : size_t{0};
    };
    const size_t before = inUse();
    const int frames = static_cast<int>(c.seconds * 60 + 0.5);
    engine().RunFrames(frames);
    const size_t shots = inUse() - before;
    if (c.moves >= 0) {
      EXPECT_EQ(skill->Moves(), c.moves) << c.interval;
    } else {
      EXPECT_LE(skill->Moves(), frames) << c.interval;
      EXPECT_LE(skill->Timer(), c.interval) << c.interval;
    }
    EXPECT_EQ(shots, static_cast<size_t>(skill->Moves()) * 3) << c.interval << ": one fan a move";
    m.Destroy();
  }
  text = kept;
}

// A hit shows the hit eyes for 0.3 s; death flings the dead body 2..3 units off the hit, swaps it
// for the ground body on landing after 1.5 s; the ring instead hides at its death clip's end.
TEST_F(MonsterFixture, HitEyesComeBackAndDeadBodiesFlyAndLand) {
  MonsterActor& m = Make(1301, {0, 0});
  auto* looks = ComponentCast<MonsterRendererBody>(m.ActorRender);
  ASSERT_NE(looks, nullptr);
  m.BeAttack(1, {1, 0}, Type::Weapon);
  EXPECT_TRUE(looks->IsEyeHit());
  EXPECT_TRUE(looks->_nodeEyeHit.Get()->ActiveSelf());
  EXPECT_FALSE(looks->_nodeEyeNormal.Get()->ActiveSelf());
  Run(0.35);
  EXPECT_FALSE(looks->IsEyeHit());
  EXPECT_TRUE(looks->_nodeEyeNormal.Get()->ActiveSelf());

  Run(0.2);  // past the hit guard and the knock-back
  const float at = m.GetPosition().x;
  m.BeAttack(100, {at + 1, 0}, Type::Weapon);
  ASSERT_EQ(m.ActorState, ActorBase::State::Die);
  EXPECT_FALSE(looks->_nodeRenderer.Get()->ActiveSelf());
  EXPECT_TRUE(looks->_nodeDieFly.Get()->ActiveSelf());
  Run(1.4);
  EXPECT_FALSE(looks->IsLanded());
  Run(0.2);
  EXPECT_TRUE(looks->IsLanded());
  EXPECT_FALSE(looks->_nodeDieFly.Get()->ActiveSelf());
  EXPECT_TRUE(looks->_nodeDie.Get()->ActiveSelf());
  const float x = looks->_actionFly.Get()->Object().Position().x - at;
  EXPECT_LE(x, -2 + 1e-3);
  EXPECT_GE(x, -3 - 1e-3);

  MonsterActor& ring = Make(1401, {10, 0});
  ring.BeAttack(100, {11, 0}, Type::Weapon);
  EXPECT_TRUE(ring.Object().ActiveSelf());
  Run(0.6);
  EXPECT_FALSE(ring.Object().ActiveSelf());
}

}  // namespace
}  // namespace sw::monster_test
