/*
 * Runs two monsters through real frames against a real role: 1402, a turret that rides the frame's
 * edge with a bubble and a shield, and 1403, a charger that waits, winds up, dashes and rests.
 * Where a test needs the role, it is created first, since the monsters measure distance and
 * direction from it. Tests then advance frame by frame until a state changes, and compare the time
 * taken, the life left or the position. Skills, movers, bubble and shield are reached through the
 * monster itself, so they are tested as assembled.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "MonsterFixture.h"
#include "actor/ActorAttribute.h"
#include "actor/ActorCollider.h"
#include "actor/ActorMove.h"
#include "level/EnvManager.h"
#include "monster/MonsterActor.h"
#include "monster/MonsterBullet1402.h"
#include "monster/MonsterMove1402.h"
#include "monster/MonsterShield1402.h"
#include "monster/MonsterSkill1402.h"
#include "monster/MonsterSkill1403.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"
#include "role/RoleActor.h"
#include "role/RoleManager.h"

namespace sw::monster_test {
namespace {

using Type = ActorBase::Type;
using S = MonsterSkill1403::State;

class AbyssMonsterTest : public MonsterFixture {
 protected:
  RoleManager& Roles() {
    SceneObject& node = engine().CreateObject("RoleManager");
    auto& roles = node.AddComponent<RoleManager>();
    roles._prefabBase = "Prefab/Role/RoleBase";
    roles._isInBattle = true;
    // The role takes several frames to load. The wait ends after 30, and the check below reports a
    // role that did not arrive.
    for (int i = 0; i < 30 && !roles.IsInit(); ++i) engine().RunFrames(1);
    EXPECT_TRUE(roles.IsInit());
    return roles;
  }
  // Runs frames until `done` or `seconds` pass; the seconds taken.
  template <class F>
  double RunUntil(double seconds, F done) {
    int frames = 0;
    // The condition is tested before each frame, so one that already holds returns 0. Running out
    // of time returns about the limit, 3 s being 180 frames, so callers check the state afterwards
    // if it matters.
    for (; frames < seconds * 60 && !done(); ++frames) engine().RunFrames(1);
    return frames / 60.0;
  }
};

// Expects a monster made with id 1403, since the result of the cast is dereferenced directly.
MonsterSkill1403& Skill1403(MonsterActor& m) { return *ComponentCast<MonsterSkill1403>(m.Skill()); }

// Near the role the charger waits FollowTime, winds up ReadyTime, dashes AttackTime along a
// fixed line, rests AttackEndTime and begins again.
TEST_F(AbyssMonsterTest, TheChargerRunsItsCycleOnTheRowsTimes) {
  RoleManager& roles = Roles();
  const Vec2 role = roles.RolePosition().xy();
  MonsterActor& m = Make(1403, role + Vec2(3, 0));
  MonsterSkill1403& skill = Skill1403(m);
  const auto& p = skill.Params();
  ASSERT_GT(p.ReadyDistance, 3);
  EXPECT_EQ(skill.CurrentState(), S::Idle);

  // Each wait begins in the frame where the previous one ended, so every phase is timed on its own
  // and small errors do not add up.
  EXPECT_NEAR(RunUntil(10, [&] { return skill.CurrentState() == S::AttackReady; }), p.FollowTime, 0.1);
  EXPECT_FALSE(m.ActorMove->IsMoving());
  EXPECT_NEAR(RunUntil(10, [&] { return skill.CurrentState() == S::Attack; }), p.ReadyTime, 0.1);
  const Vec2 dir = skill.Direction();
  // The monster stands to the right of the role, so its dash points left, along (-1, 0).
  EXPECT_NEAR(dir.x, -1, 0.05);
  // Out of the dash's way, so its blade cannot cut the cycle short; the line holds anyway.
  roles.CurrentRole()->SetPosition(Vec3(role + Vec2(0, 30)));
  EXPECT_NEAR(m.ActorMove->CurrentMoveSpeed().Length(), p.AttackMoveSpeed, p.AttackMoveSpeed * 0.2);
  Run(0.1);
  EXPECT_FLOAT_EQ(skill.Direction().x, dir.x);  // the dash line holds
  // The 0.1 s run above already belongs to the dash, so the time measured here is shorter by that
  // much; the wider tolerance of 0.15 covers it.
  EXPECT_NEAR(RunUntil(10, [&] { return skill.CurrentState() == S::AttackEnd; }), p.AttackTime, 0.15);
  EXPECT_FALSE(m.ActorMove->IsMoving());
  EXPECT_NEAR(RunUntil(10, [&] { return skill.CurrentState() == S::Idle; }), p.AttackEndTime, 0.1);
}

TEST_F(AbyssMonsterTest, AHitDuringTheDashSendsTheChargerBackToWaiting) {
  RoleManager& roles = Roles();
  MonsterActor& m = Make(1403, roles.RolePosition().xy() + Vec2(0, 4));
  MonsterSkill1403& skill = Skill1403(m);
  RunUntil(10, [&] { return skill.CurrentState() == S::Attack; });
  // The wait may also end by running out of time, so the state is checked before the hit that
  // depends on it.
  ASSERT_EQ(skill.CurrentState(), S::Attack);
  m.BeAttack(1, m.GetPosition(), Type::Weapon);
  EXPECT_EQ(skill.CurrentState(), S::Idle);
  // The timer has to be cleared with the state. If it kept its value, the wait measured below
  // would come out shorter than a full FollowTime.
  EXPECT_EQ(skill.CurTime(), 0);
  EXPECT_FALSE(m.ActorMove->IsMoving());
  EXPECT_NEAR(RunUntil(10, [&] { return skill.CurrentState() == S::AttackReady; }), skill.Params().FollowTime, 0.1);
}

TEST_F(AbyssMonsterTest, TheChargerFarFromTheRoleDriftsTowardIt) {
  RoleManager& roles = Roles();
  const Vec2 role = roles.RolePosition().xy();
  MonsterActor& m = Make(1403, role + Vec2(0, 12));
  MonsterSkill1403& skill = Skill1403(m);
  Run(3);
  EXPECT_EQ(skill.CurrentState(), S::Idle);
  // After 3 s the charger is at least 1 unit closer. It is still Idle, so the drift belongs to
  // waiting and does not need a dash.
  EXPECT_LT(m.GetPosition().y, role.y + 12 - 1);
}

// The turret is pinned to the frame: the top 30 % of draws, otherwise the bottom.
TEST_F(AbyssMonsterTest, TheTurretRidesTheFrameAtItsPinnedEdge) {
  SceneObject& envNode = engine().CreateObject("EnvManager");
  EnvManager& env = envNode.AddComponent<EnvManager>();
  // The frame's edges are read only after the arena has had two frames to start.
  engine().RunFrames(2);
  for (bool top : {true, false}) {
    MonsterActor& m = Make(1402, {top ? 1.f : -1.f, 0});
    auto* move = ComponentCast<MonsterMove1402>(m.ActorMove);
    ASSERT_NE(move, nullptr);
    // Sets the edge directly, so both positions can be checked without depending on the random
    // draw.
    move->Pin(top);
    Run(0.5);
    const float want = top ? env.WallTop() - MonsterMove1402::kTopInset : env.WallBottom() + MonsterMove1402::kBottomInset;
    EXPECT_NEAR(m.GetPosition().y, want, 0.01) << top;
    // Pinning sets only the height; the x given at creation stays.
    EXPECT_NEAR(m.GetPosition().x, top ? 1.f : -1.f, 0.01);
  }
  int tops = 0;
  // The expected count is 120 of 400. The tolerance of 0.08 accepts 88 to 152, about three and a
  // half standard deviations, so chance alone seldom fails it.
  for (int i = 0; i < 400; ++i) {
    MonsterActor& m = Make(1402);
    auto* move = ComponentCast<MonsterMove1402>(m.ActorMove);
    move->InitPosition();
    tops += move->IsTop();
    // Each turret is removed before the next draw, so 400 of them do not pile up in the scene.
    m.Destroy();
  }
  EXPECT_NEAR(tops / 400.0, 0.3, 0.08);
}

// The bubble batted home by the role's blade costs the turret 1; no shot follows.
TEST_F(AbyssMonsterTest, ABubbleBattedBackHurtsItsTurretOnceAndSilencesIt) {
  RoleManager& roles = Roles();
  const Vec2 role = roles.RolePosition().xy();
  MonsterActor& m = Make(1402, role + Vec2(0, 6));
  auto* skill = ComponentCast<MonsterSkill1402>(m.Skill());
  ASSERT_NE(skill, nullptr);
  MonsterBullet1402* bubble = skill->Bullet();
  ASSERT_NE(bubble, nullptr);
  // The bubble exists from the start and belongs to the turret; it stays inactive until a shot
  // begins.
  EXPECT_FALSE(bubble->Object().ActiveSelf());
  const int life = m.ActorAttribute->Life;
  // A result above 0 shows that the bubble was not already in flight at the start. The extra
  // second leaves room beyond one shot interval.
  ASSERT_GT(RunUntil(skill->_bulletTime + 1, [&] { return bubble->CurrentState() != MonsterBullet1402::State::None; }), 0);
  EXPECT_EQ(bubble->CurrentState(), MonsterBullet1402::State::FollowRole);
  EXPECT_TRUE(bubble->Object().ActiveSelf());
  // A blade in its way.
  ActorBase& blade = Target("Blade", Type::Weapon, bubble->Object().Position() + Vec2(0, -1.5f), ActorBase::Camp::Friendly,
                            "RoleWeapon", true, 0.3f);
  // Two kinematic triggers never meet: the blade is a free body, as the role's is.
  Rigidbody* bladeBody = blade.Object().GetComponent<Rigidbody>();
  bladeBody->SetType(BodyType::Dynamic);
  // Without gravity the free body stays in the bubble's path instead of falling out of it.
  bladeBody->SetGravityScale(0);
  RunUntil(2, [&] { return bubble->CurrentState() == MonsterBullet1402::State::Back; });
  ASSERT_EQ(bubble->CurrentState(), MonsterBullet1402::State::Back);
  // The blade has done its part and is removed, so it cannot meet the bubble again on the way
  // home.
  blade.Destroy();
  RunUntil(3, [&] { return bubble->CurrentState() == MonsterBullet1402::State::None; });
  EXPECT_EQ(bubble->CurrentState(), MonsterBullet1402::State::None);
  EXPECT_EQ(m.ActorAttribute->Life, life - 1);
  // Longer than a whole shot interval, so a turret that still fired would show it here.
  Run(skill->_bulletTime + 1);
  EXPECT_EQ(bubble->CurrentState(), MonsterBullet1402::State::None);
}

TEST_F(AbyssMonsterTest, TheTurretsDeathEndsItsBubbleAndItsShots) {
  RoleManager& roles = Roles();
  MonsterActor& m = Make(1402, roles.RolePosition().xy() + Vec2(0, 8));
  auto* skill = ComponentCast<MonsterSkill1402>(m.Skill());
  MonsterBullet1402* bubble = skill->Bullet();
  RunUntil(skill->_bulletTime + 1, [&] { return bubble->CurrentState() != MonsterBullet1402::State::None; });
  ASSERT_EQ(bubble->CurrentState(), MonsterBullet1402::State::FollowRole);
  m.SetState(ActorBase::State::Die);
  // No frame runs after the death, so the bubble has to end within the state change itself.
  EXPECT_EQ(bubble->CurrentState(), MonsterBullet1402::State::None);
  EXPECT_FALSE(bubble->Object().ActiveSelf());
  Run(skill->_bulletTime + 1);
  EXPECT_EQ(bubble->CurrentState(), MonsterBullet1402::State::None);
}

TEST_F(AbyssMonsterTest, TheShieldSparksOnABladeAndTakesNoHarm) {
  MonsterActor& m = Make(1402, {0, 0});
  auto* skill = ComponentCast<MonsterSkill1402>(m.Skill());
  MonsterShield1402* shield = skill->Shield();
  ASSERT_NE(shield, nullptr);
  EXPECT_EQ(shield->ActorCamp, ActorBase::Camp::Enemy);
  const int life = m.ActorAttribute->Life;
  Target("Blade", Type::Weapon, shield->Object().Position() + Vec2(0.3f, 0), ActorBase::Camp::Friendly, "RoleWeapon", true, 0.2f);
  // A few frames are enough for the contact, and short enough to catch the flash before it fades.
  Run(0.05);
  EXPECT_EQ(shield->Blocks(), 1);
  EXPECT_TRUE(shield->IsFlashing());
  Run(0.3);
  EXPECT_FALSE(shield->IsFlashing());
  // The blade lay on the shield the whole time, yet the turret has lost no life.
  EXPECT_EQ(m.ActorAttribute->Life, life);
}

// The shield guards the turret's far side only: its box lies wholly beyond the body's centre, and
// the role's blade sweeping the near side wears the body down.
TEST_F(AbyssMonsterTest, TheShieldLeavesTheTurretsBodyOpenToTheBlade) {
  RoleManager& roles = Roles();
  const Vec2 role = roles.RolePosition().xy();
  // Only 1.3 above the role, so that the near side of the body is within reach of its spinning
  // blade.
  MonsterActor& m = Make(1402, role + Vec2(0, 1.3f));
  MonsterShield1402* shield = ComponentCast<MonsterSkill1402>(m.Skill())->Shield();
  ASSERT_NE(shield, nullptr);
  const sw::Collider* box = shield->Object().GetComponent<sw::Collider>();
  ASSERT_NE(box, nullptr);
  // The closest point of the box to the body's centre must still lie above that centre. If the box
  // covered the centre, that point would be the centre itself and the comparison would fail.
  EXPECT_GT(box->ClosestPoint(m.GetPosition().xy()).y, m.GetPosition().y) << "the shield covers one side only";
  ASSERT_TRUE(m.ActorCollider && m.ActorCollider->Collider()->Enabled());
  const int life = m.ActorAttribute->Life;
  // No blow is dealt by hand: the role's own blade has 3 s to wear the body down, and a result
  // above 0 shows that it took at least one frame.
  EXPECT_GT(RunUntil(3, [&] { return m.ActorAttribute->Life < life; }), 0);
  EXPECT_LT(m.ActorAttribute->Life, life);
}

// Zero directions stay finite: a charger with the role on its sprite faces angle 0, and a bubble
// launched onto the role keeps its facing.
TEST_F(AbyssMonsterTest, ARoleOnTheChargerOrTheBubbleGivesAZeroDirection) {
  RoleManager& roles = Roles();
  const Vec2 role = roles.RolePosition().xy();
  MonsterActor& charger = Make(1403, role + Vec2(10, 0));
  SceneObject* look = Skill1403(charger)._tranRender.Get();
  ASSERT_NE(look, nullptr);
  Run(0.1);
  EXPECT_NE(look->LocalRotation(), 0.f) << "it faces the role";
  // The sprite may sit off the monster's own position. Placing the monster at the role less this
  // offset puts the sprite itself on the role, since role - offset + offset = role.
  const Vec2 offset = look->Position() - charger.GetPosition().xy();
  charger.SetPosition(Vec3(role - offset));
  engine().RunFrames(1);
  // Scaling a zero vector to unit length divides by zero and could give a value that is not a
  // number, which would then spread into the rotation and position.
  EXPECT_TRUE(std::isfinite(look->LocalRotation()));
  EXPECT_FLOAT_EQ(look->LocalRotation(), 0.f);
  EXPECT_TRUE(std::isfinite(charger.GetPosition().x) && std::isfinite(charger.GetPosition().y));

  MonsterActor& turret = Make(1402, role + Vec2(-10, 6));
  MonsterBullet1402* bubble = ComponentCast<MonsterSkill1402>(turret.Skill())->Bullet();
  // Launched by hand at the role's own position, so the direction is zero from the first frame; a
  // normal shot would start at a distance.
  bubble->StartAction(Vec3(role));
  engine().RunFrames(1);
  const Vec2 at = bubble->Object().Position();
  EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y));
  EXPECT_FLOAT_EQ(bubble->Object().Rotation(), 0.f);
}

}  // namespace
}  // namespace sw::monster_test
