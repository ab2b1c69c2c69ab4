/*
 * Covers the walker 1202, the hopping balls it leaves on death, the immovable block 1203, and the
 * refusal of broken parameter rows. Balls are tested both as the walker sends them and launched by
 * hand with chosen data, so hop length, hop count and shot speed can be worked out exactly. The
 * fixture adds the bullet manager first, and the tests read the pools through it. Expected
 * positions follow from speed times the seconds run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "MonsterFixture.h"
#include "actor/ActorAttribute.h"
#include "actor/ActorMove.h"
#include "bullet/BulletManager.h"
#include "bullet/BulletMonster1202Ball.h"
#include "fx/ActionJump.h"
#include "fx/EffectManager.h"
#include "monster/MonsterActor.h"
#include "monster/MonsterRendererBody.h"
#include "platform/scene/SceneObject.h"
#include "monster/MonsterManager.h"
#include "tables/GTableData.h"
#include "tables/GTableMonster.h"
#include "tables/GTableSkillParam.h"

namespace sw::monster_test {
namespace {

using Type = ActorBase::Type;
using Camp = ActorBase::Camp;
using BulletID = GTable::BulletID;

class WalkerFixture : public MonsterFixture {
 protected:
  void SetUp() override {
    MonsterFixture::SetUp();
    bullets_ = &engine().CreateObject("BulletManager").AddComponent<BulletManager>();
  }
  // Returns a copy of the pool's list without asking each bullet whether it flies. A pool that
  // does not exist yet gives an empty list, so callers check the size before indexing.
  std::vector<BulletBase*> Flying(BulletID id) const {
    const auto* pool = bullets_->Pool(id);
    return pool ? pool->Items() : std::vector<BulletBase*>{};
  }
  // Uses the pool's made count instead of its in-use count, and a missing pool reads as 0.
  size_t Launched(BulletID id) const {
    const auto* pool = bullets_->Pool(id);
    return pool ? pool->MadeCount() : 0;
  }
  BulletManager* bullets_ = nullptr;
};

// The walker walks straight down at its row's speed; the climb of the arena is not added.
TEST_F(WalkerFixture, TheWalkerWalksStraightDownWithoutClimbCompensation) {
  // A climb speed of 2 is large beside the walker's own 1.2, so if it were added the walker would
  // miss the expected height by far.
  Data().DBattle().WallMoveSpeed = 2;
  MonsterActor& m = Make(1202, {3, 0});
  Run(1);
  EXPECT_NEAR(m.GetPosition().x, 3, 1e-4);
  // One second at 1.2 units a second. The tolerance of 0.03 leaves room for about one frame of
  // walking, 0.02.
  EXPECT_NEAR(m.GetPosition().y, -1.2f, 0.03f);
  // Set to 0 again so the changed climb speed is not left in the table data. The checks above are
  // EXPECTs, so a failure there still reaches this line.
  Data().DBattle().WallMoveSpeed = 0;
}

TEST_F(WalkerFixture, TheWalkerStopsAndSendsTwoBallsOnDeath) {
  MonsterActor& m = Make(1202, {0, 0});
  m.BeAttack(100, {0, -1}, Type::Weapon);
  // Taken after the fatal blow, since the body has to stay where it died. At 1.2 units a second a
  // walker still moving would cover 0.12 in the next 0.1 s.
  const Vec2 at = m.GetPosition().xy();
  Run(0.1);
  EXPECT_NEAR(m.GetPosition().y, at.y, 1e-4) << "a dead walker stands";
  std::vector<BulletBase*> balls = Flying(BulletID::Monster1202Ball);
  ASSERT_EQ(balls.size(), 2u);
  float angles[2];
  for (int i = 0; i < 2; ++i) {
    const BulletBase::Info& info = balls[i]->GetInfo();
    // Measured from straight up, so 0 would be a ball going directly upwards and the sign tells
    // the side.
    angles[i] = Vec2::SignedAngle({0, 1}, info.Direction.xy());
    // Each ball starts on a circle of half a unit around the body.
    EXPECT_NEAR((info.Position.xy() - at).Length(), 0.5f, 1e-4);
    EXPECT_FLOAT_EQ(info.Speed, 3);
    EXPECT_EQ(info.Atk, m.Row()->ATK);
    EXPECT_EQ(info.Camp, Camp::Enemy);
    EXPECT_EQ(info.OwerID, m.InstanceID());
    auto* ball = ComponentCast<BulletMonster1202Ball>(balls[i]);
    ASSERT_NE(ball, nullptr);
    EXPECT_FLOAT_EQ(ball->GetData().JumpDistance, 1.5f);
    EXPECT_EQ(ball->GetData().JumpNumber, 3);
    EXPECT_FLOAT_EQ(ball->GetData().BulletSpeed, 3);
  }
  EXPECT_NEAR(std::fabs(angles[0]), 30, 1e-3);
  // Equal size and opposite sign: one ball goes to each side, whichever of the two was launched
  // first.
  EXPECT_NEAR(angles[0], -angles[1], 1e-3);
}

// Each landing of a hop drops one shot straight down; after JumpNumber hops the ball bursts.
TEST_F(WalkerFixture, TheBallHopsDroppingAShotOnEveryLandingThenBursts) {
  BulletBase::Info info;
  info.OwerID = 77;
  info.Position = Vec3(0, 0);
  info.Direction = Vec3(0, 1);
  info.Speed = 3;
  info.Atk = 2;
  // The values are hop length 1.5, three hops and shot speed 4. std::any gives its content back
  // only under the exact type stored, so it must hold a Data object.
  info.Extra = std::any(BulletMonster1202Ball::Data{1.5f, 3, 4});
  auto* ball = ComponentCast<BulletMonster1202Ball>(bullets_->AddBullet(BulletID::Monster1202Ball, info));
  ASSERT_NE(ball, nullptr);
  // A hop lasts its length divided by the rolling speed: 1.5 / 3 = 0.5 s. The times below rest on
  // this, with landings at 0.5, 1.0 and 1.5 s.
  EXPECT_FLOAT_EQ(ball->JumpTime(), 0.5f);
  SceneObject& look = ball->_actionJump.Get()->Object();
  Run(0.25);
  // At 0.25 s the first hop is halfway. The height is the local offset of the look, while the
  // ball's own position moves along the ground: 3 * 0.25 = 0.75.
  EXPECT_GT(look.LocalPosition().y, 0.5f) << "mid-hop";
  EXPECT_NEAR(ball->GetPosition().y, 0.75f, 0.05f) << "it rolls on meanwhile";
  // Brings the clock to 0.55 s, just past the first landing and well before the second.
  Run(0.3);
  EXPECT_EQ(ball->JumpsDone(), 1);
  std::vector<BulletBase*> shots = Flying(BulletID::Monster1101);
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_FLOAT_EQ(shots[0]->GetInfo().Direction.y, -1);
  EXPECT_FLOAT_EQ(shots[0]->GetInfo().Speed, 4);
  EXPECT_EQ(shots[0]->GetInfo().Atk, 2);
  EXPECT_EQ(shots[0]->GetInfo().OwerID, 77);
  // Now at 1.55 s, past the third landing, where the ball ends with three shots dropped in all.
  Run(1.0);
  EXPECT_FALSE(ball->IsFlying());
  EXPECT_EQ(ball->JumpsDone(), 3);
  EXPECT_EQ(Launched(BulletID::Monster1101), 3u);
}

TEST_F(WalkerFixture, TheBallBurstsOnAWallAndOnlyAFlownBallPuffs) {
  // A ball fetched from the pool but never launched leaves no puff behind.
  auto puffs = [&] { return EffectManager::Instance()->Pool(GTable::EffectID::Disappear1); };
  // Fetches a ball without the launch that AddBullet does, so it never flies.
  bullets_->GetEffect(BulletID::Monster1202Ball);
  // If no puff was ever made its pool may not exist, which is as good as an empty one.
  EXPECT_TRUE(puffs() == nullptr || puffs()->InUseCount() == 0);

  BulletBase::Info info;
  info.Position = Vec3(0, 0);
  info.Direction = Vec3(1, 0);
  info.Speed = 2;
  // A hop of 4 units at speed 2 takes 2 s, so the ball meets the wall long before it could land
  // and drop a shot.
  info.Extra = std::any(BulletMonster1202Ball::Data{4, 3, 3});
  BulletBase* ball = bullets_->AddBullet(BulletID::Monster1202Ball, info);
  ASSERT_NE(ball, nullptr);
  Target("Wall", Type::Wall, {1, 0}, Camp::Neutral, "Wall", false, 0.3f);
  // Enough for the ball to cover one unit, the distance to the wall's centre.
  Run(0.5);
  EXPECT_FALSE(ball->IsFlying());
  EXPECT_EQ(Launched(BulletID::Monster1101), 0u) << "burst before its first landing";
  ASSERT_NE(puffs(), nullptr);
  EXPECT_GE(puffs()->InUseCount(), 1u);
}

// The block stands where it was put: blows, knock-backs, contacts and move orders leave it there.
TEST_F(WalkerFixture, TheBlockStandsFirmAndDiesWhereItStands) {
  MonsterActor& m = Make(1203, {2, 2});
  ActorBase& role = Target("Role", Type::Role, {2, 5});
  m.BeAttack(1, {2, 1}, Type::Weapon);
  // Asks for a knock-back and a walk directly, besides the blow, so each way of moving the block
  // is tried before its position is compared.
  m.ActorMove->Retreat({1, 0});
  m.ActorMove->Move({0, 1});
  Run(0.1);
  // Brings the role to half a unit above the block's centre, close enough to touch it.
  role.SetPosition(Vec3(2, 2.5f));
  Run(0.3);
  EXPECT_NEAR(m.GetPosition().x, 2, 1e-5);
  EXPECT_NEAR(m.GetPosition().y, 2, 1e-5);
  EXPECT_FALSE(m.ActorMove->IsRetreat());
  m.BeAttack(100, {2, 1}, Type::Weapon);
  ASSERT_EQ(m.ActorState, ActorBase::State::Die);
  auto* look = ComponentCast<MonsterRendererBody>(m.ActorRender);
  ASSERT_NE(look, nullptr);
  // Death swaps the nodes: the living look goes off and the dead one comes on.
  EXPECT_TRUE(look->_nodeDie.Get()->ActiveSelf());
  EXPECT_FALSE(look->_nodeRenderer.Get()->ActiveSelf());
  Run(0.5);
  // Half a second later the dead look is still at the spot, so it was not flung away by the blow.
  EXPECT_NEAR(look->_nodeDie.Get()->Position().x, 2, 1e-5);
  EXPECT_NEAR(look->_nodeDie.Get()->Position().y, 2, 1e-5);
}

// A parameter row the family cannot read fails the monster's making, naming the row and the key.
TEST_F(WalkerFixture, ABrokenParameterRowFailsTheMonsterNamingRowAndKey) {
  struct Case {
    int id;
    const char* text;
    const char* named;
  };
  // One row for each way to fail: a key left out, JSON that is not an object, a fraction where a
  // whole number is needed, and text where a number is needed.
  const Case cases[] = {{1102, R"({"WpSpeed": 90, "WpSpeedUp": 240})", "\"WpSpeedUpTime\""},
                        {1201, "[1, 2]", "no JSON object"},
                        {1202, R"({"BallAngle": 30, "BallSpeed": 3, "JumpDistance": 1.5, "JumpNumber": 2.5,
                                  "BulletSpeed": 3})",
                         "\"JumpNumber\" is no whole number"},
                        {1202, R"({"BallAngle": "wide"})", "\"BallAngle\" is missing or no number"}};
  for (const Case& c : cases) {
    auto& text = const_cast<std::string&>(GTableData::Instance()->DSkillParam().Param(c.id));
    // A copy, not a reference, because the row is overwritten in place on the next line.
    const std::string kept = text;
    text = c.text;
    EXPECT_EQ(manager_->CreateMonster(c.id, Camp::Enemy), nullptr) << c.id;
    EXPECT_TRUE(log_.Logged("skill parameter row " + std::to_string(c.id))) << c.id;
    EXPECT_TRUE(log_.Logged(c.named)) << c.id << " " << c.named;
    // Restores the shared table for later cases and tests. With EXPECT above instead of ASSERT, a
    // failed check does not skip this.
    text = kept;
  }
}

}  // namespace
}  // namespace sw::monster_test
