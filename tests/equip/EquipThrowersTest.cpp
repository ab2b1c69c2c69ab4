// The pieces that launch bullets on a count: the lantern, the boomerang, the cactus helicopter,
// the small pistol, the lightning ball and the ghost tombstone, on a real role.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "EquipFixture.h"
#include "bullet/BU1011Lantern.h"
#include "bullet/BU1012Boomerang.h"
#include "bullet/BU1013LightningBall.h"
#include "bullet/BulletManager.h"
#include "equip/EquipBoomerang.h"
#include "equip/EquipCactusHelicopter.h"
#include "equip/EquipCon.h"
#include "equip/EquipGhostTombstone.h"
#include "equip/EquipLantern.h"
#include "equip/EquipLightningBall.h"
#include "equip/EquipSmallPistol.h"
#include "fx/EffectManager.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "role/RoleActor.h"

namespace sw::equip_test {
namespace {

namespace fs = std::filesystem;
using GTable::BulletID;
using GTable::EquipFactor;
using GTable::EquipID;

// Drives bullet-launching pieces by raising factors and then looking at the bullet pools. A factor
// goes through the role to the worn piece, which counts it and, on the full count, launches
// through the BulletManager; Flying and Last read the result. SetUp must link the real templates
// before any InitEquip builds a piece from them. The pistol and lightning ball fixtures below
// extend this one with their piece already worn.
class EquipThrowersTest : public EquipFixture {
 protected:
  void SetUp() override {
    EquipFixture::SetUp();
    // The fixture's equipment folder holds probes; these pieces are the real ones.
    const fs::path built = fs::path(SPINWARD_RESOURCES_DIR) / "Prefab" / "Equip";
    const fs::path equip = folder_.Path() / "resources" / "Prefab" / "Equip";
    for (const char* name : {"EquipLantern", "EquipBoomerang", "EquipCactusHelicopter", "EquipSmallPistol",
                             "EquipLightningBall", "EquipGhostTombstone"}) {
      // This overload throws when the link can't be made, for example when the folder already
      // holds a file of that name.
      fs::create_symlink(built / (std::string(name) + ".json"), equip / (std::string(name) + ".json"));
    }
    engine().CreateObject("EffectManager").AddComponent<EffectManager>();
    bullets_ = &engine().CreateObject("BulletManager").AddComponent<BulletManager>();
    role_ = &MakeRole({0, 0});
  }

  // The dynamic_cast also proves that the built piece is a T. ASSERT needs a function returning
  // void, so a wrong piece only records a failure here and the caller gets null.
  template <class T>
  T* Wear(EquipID id) {
    Battle().EquipAdd(id);
    role_->InitEquip();
    auto* piece = dynamic_cast<T*>(role_->EquipCon()->Equip(id));
    EXPECT_NE(piece, nullptr);
    return piece;
  }
  // Goes through the role rather than straight to a piece, so the role's handing on of factors is
  // tested too.
  void Raise(EquipFactor factor, int times = 1, const EquipFactorValue& value = {}) {
    for (int i = 0; i < times; ++i) role_->DoEquipFactor(factor, value);
  }
  // A bullet kind without a pool counts as none in flight.
  size_t Flying(BulletID id) const {
    const ZKPool<BulletBase>* pool = bullets_->Pool(id);
    return pool ? pool->InUseCount() : 0;
  }
  BulletBase* Last(BulletID id) const {
    const ZKPool<BulletBase>* pool = bullets_->Pool(id);
    if (!pool || pool->Items().empty()) return nullptr;
    return pool->Items().back();
  }

  BulletManager* bullets_ = nullptr;
  RoleActor* role_ = nullptr;
};

TEST_F(EquipThrowersTest, EachCounterLaunchesOnItsNthFactorAndStartsAgain) {
  struct Case {
    EquipID id;
    EquipFactor factor;
    BulletID bullet;
  };
  const Case cases[] = {
      {EquipID::Lantern, EquipFactor::Attack, BulletID::Lantern},
      {EquipID::Boomerang, EquipFactor::Attack, BulletID::Boomerang},
      {EquipID::CactusHelicopter, EquipFactor::Attack, BulletID::CactusSpikes},
  };
  role_->SetWeaponShow(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(EnumName(c.id)));
    Battle().EquipAdd(c.id);
  }
  // One call builds all three pieces, so they are worn side by side while each is counted.
  role_->InitEquip();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(EnumName(c.id)));
    EquipBase* piece = role_->EquipCon()->Equip(c.id);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->Factors(), std::vector<EquipFactor>{c.factor});
  }
  // All three listen to Attack, so raising it through the role would advance every counter at
  // once. DoFactor on the piece itself keeps the counts apart.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(EnumName(c.id)));
    EquipBase* piece = role_->EquipCon()->Equip(c.id);
    const int n = c.id == EquipID::Lantern      ? static_cast<EquipLantern*>(piece)->Data().Attack
                  : c.id == EquipID::Boomerang ? static_cast<EquipBoomerang*>(piece)->Data().Attack
                                               : static_cast<EquipCactusHelicopter*>(piece)->Data().Attack;
    ASSERT_GT(n, 1);
    // No time passes here, so the first round's bullet is still in flight in the second. With n =
    // 3, two factors leave the counter at 2 with 0 flying, and the third makes it 0 and 1; the
    // second round goes from 2 and 1 to 0 and 2.
    for (int round = 1; round <= 2; ++round) {
      for (int hit = 1; hit < n; ++hit) piece->DoFactor(c.factor, {});
      EXPECT_EQ(piece->TraceState().Counter, n - 1);
      EXPECT_EQ(Flying(c.bullet), static_cast<size_t>(round - 1));
      piece->DoFactor(c.factor, {});
      EXPECT_EQ(piece->TraceState().Counter, 0);
      EXPECT_EQ(Flying(c.bullet), static_cast<size_t>(round));
    }
  }
}

TEST_F(EquipThrowersTest, TheLanternIsThrownFromThePieceWithItsBurnTimes) {
  role_->SetWeaponShow(false);
  auto* lantern = Wear<EquipLantern>(EquipID::Lantern);
  // Moved after the piece was built, so the start position below must come from the moment of the
  // throw.
  role_->SetPosition({1, -2});
  Raise(EquipFactor::Attack, lantern->Data().Attack);
  auto* b = dynamic_cast<BU1011Lantern*>(Last(BulletID::Lantern));
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->GetInfo().Position.xy(), Vec2(1, -2));
  EXPECT_EQ(b->GetInfo().Camp, ActorBase::Camp::Friendly);
  EXPECT_EQ(b->GetInfo().Atk, lantern->Data().Damage);
  EXPECT_FLOAT_EQ(b->Extra().DamageTime, lantern->Data().DamageTime);
  EXPECT_EQ(b->Extra().DamageNumber, lantern->Data().DamageNumber);
}

TEST_F(EquipThrowersTest, TheBoomerangFliesAgainstTheReversePointsRightAxisAndComesBackToThePiece) {
  role_->SetWeaponShow(false);
  auto* piece = Wear<EquipBoomerang>(EquipID::Boomerang);
  ASSERT_NE(role_->PointWpReverse, nullptr);
  // The point's right axis becomes about (0.87, 0.5), so the boomerang must leave along (-0.87,
  // -0.5).
  role_->PointWpReverse->SetRotation(30);
  Raise(EquipFactor::Attack, piece->Data().Attack);
  auto* b = dynamic_cast<BU1012Boomerang*>(Last(BulletID::Boomerang));
  ASSERT_NE(b, nullptr);
  const Vec2 dir = b->GetInfo().Direction.xy();
  EXPECT_NEAR(dir.x, -std::cos(30 * kDegToRad), 1e-4);
  EXPECT_NEAR(dir.y, -std::sin(30 * kDegToRad), 1e-4);
  // The bullet holds the piece's object, not a copied position, which lets it return to a piece
  // that has moved.
  EXPECT_EQ(b->Extra().OriginTran.Get(), &piece->Object());
  EXPECT_FLOAT_EQ(b->Extra().Time, piece->Data().Time);
  EXPECT_FLOAT_EQ(b->GetInfo().Speed, piece->Data().Speed);
  int ends = 0;
  // The handler already set is kept and called from the wrapper, so the flight still ends as it
  // would without the count.
  auto inner = b->ActionEnd;
  b->ActionEnd = [&](BulletBase* done) {
    ++ends;
    inner(done);
  };
  // The role walks on meanwhile; the boomerang finds the piece where it is.
  role_->SetPosition({0, 1});
  // Allows Time for each way and 1.5 seconds to spare. The count then shows both that the flight
  // ended and that it ended only once.
  Run(2 * piece->Data().Time + 1.5);
  EXPECT_EQ(ends, 1);
}

TEST_F(EquipThrowersTest, TheHelicopterHoversLowerLeftAndShootsUpFromItsMuzzle) {
  role_->SetWeaponShow(false);
  auto* heli = Wear<EquipCactusHelicopter>(EquipID::CactusHelicopter);
  EXPECT_EQ(heli->LocalPosition().xy(), EquipCactusHelicopter::kPlace);
  ASSERT_NE(heli->_muzzle.Get(), nullptr);
  Raise(EquipFactor::Attack, heli->Data().Attack);
  BulletBase* spike = Last(BulletID::CactusSpikes);
  ASSERT_NE(spike, nullptr);
  EXPECT_EQ(spike->GetInfo().Position.xy(), heli->_muzzle->Position());
  // The shot goes straight up, so the muzzle has to sit above the body.
  EXPECT_GT(heli->_muzzle->Position().y, heli->Object().Position().y);
  EXPECT_EQ(spike->GetInfo().Direction.xy(), Vec2(0, 1));
  EXPECT_FLOAT_EQ(spike->GetInfo().Speed, heli->Data().BulletSpeed);
  EXPECT_EQ(spike->GetInfo().Atk, heli->Data().Damage);
}

class SmallPistolTest : public EquipThrowersTest {
 protected:
  void SetUp() override {
    EquipThrowersTest::SetUp();
    // With the blade hidden, a life lost by a target can be put down to the pistol's shot.
    role_->SetWeaponShow(false);
    pistol_ = Wear<EquipSmallPistol>(EquipID::SmallPistol);
    ASSERT_NE(pistol_, nullptr);
    ASSERT_GT(pistol_->Data().Combo, 1);
  }
  void Combos(int n) { Raise(EquipFactor::Combo, n); }
  EquipSmallPistol* pistol_ = nullptr;
};

TEST_F(SmallPistolTest, WithNoMonsterInRangeTheCountIsSpentAndNothingShows) {
  // Two units past the radius keeps the target out of range even with the size of its collider.
  Target("Far", ActorBase::Type::Monster, {pistol_->Data().Radius + 2, 0});
  Run(0.05);
  Combos(pistol_->Data().Combo);
  EXPECT_FALSE(pistol_->IsBusy());
  // A full count without a target is not held back for the next monster; a new full count is
  // needed.
  EXPECT_EQ(pistol_->Counter(), 0);
  // Waits past the aiming delay, so a shot that was merely late would still be caught.
  Run(pistol_->Data().DelayTime + 0.2);
  EXPECT_EQ(Flying(BulletID::Pistol), 0u);
  EXPECT_FALSE(pistol_->_nodeSprite->ActiveSelf());
}

TEST_F(SmallPistolTest, ItAimsAtAMonsterInRangeShootsAfterItsDelayAndVanishes) {
  // The gun stands 1 unit from the piece toward the target and its muzzle 0.41 further, giving
  // 1.41 on either side. With the target on the piece the gun stays at 0 and keeps the left aim of
  // the case before, giving -0.41, so the order of the cases matters.
  struct Case {
    Vec2 at;
    bool flipped;
    float muzzleX;  // where the shot starts
  };
  // The last target sits on the piece: the pistol keeps its last aim, and nothing is NaN.
  for (const Case c : {Case{{3, 0}, false, 1.41f}, Case{{-3, 0}, true, -1.41f}, Case{{0, 0}, true, -0.41f}}) {
    SCOPED_TRACE(c.at.x);
    ActorBase& foe = Target("Foe", ActorBase::Type::Monster, c.at);
    Run(0.05);
    Combos(pistol_->Data().Combo);
    ASSERT_TRUE(pistol_->IsBusy());
    SceneObject* gun = pistol_->_nodeSprite.Get();
    EXPECT_TRUE(gun->ActiveSelf());
    // A target at the piece's own position gives no direction to move along, so the gun is not
    // offset.
    EXPECT_NEAR(Vec2::Distance(gun->Position(), pistol_->Object().Position()), c.at == Vec2{} ? 0 : 1, 1e-4);
    EXPECT_EQ(pistol_->_renderer->flipY, c.flipped);
    // Combo steps while it aims are not counted.
    Combos(pistol_->Data().Combo - 1);
    EXPECT_EQ(pistol_->Counter(), 0);
    EXPECT_EQ(Flying(BulletID::Pistol), 0u);
    EXPECT_NEAR(pistol_->AimDirection().x, c.at.x > 0 ? 1 : -1, 1e-4);
    EXPECT_TRUE(std::isfinite(gun->Rotation()));
    // Catch the shot as it leaves the muzzle, before it can meet anything.
    BulletBase* shot = nullptr;
    // The pool may not exist before the first shot. A later shot may reuse a bullet, so the made
    // count grows by at most one.
    const size_t before = bullets_->Pool(BulletID::Pistol) ? bullets_->Pool(BulletID::Pistol)->MadeCount() : 0;
    // Steps frame by frame, for at most a second, so that the bullet is read close to its launch.
    for (int f = 0; f < 60 && !shot; ++f) {
      Run(1.0 / 60);
      shot = Last(BulletID::Pistol);
    }
    ASSERT_NE(shot, nullptr);
    EXPECT_LE(bullets_->Pool(BulletID::Pistol)->MadeCount(), before + 1);
    EXPECT_FALSE(pistol_->IsBusy());
    EXPECT_NEAR(shot->GetInfo().Direction.x, c.at.x > 0 ? 1 : -1, 1e-4);
    // From the muzzle as the pistol aimed, beyond the pistol's node on the way to the target.
    EXPECT_NEAR(shot->GetInfo().Position.x, c.muzzleX, 1e-3);
    EXPECT_NEAR(shot->GetInfo().Position.y, 0, 1e-3);
    Run(1.1);
    EXPECT_FALSE(gun->ActiveSelf());
    // The same node is shown again for the next case, so it must be back at full size.
    EXPECT_EQ(gun->LocalScale(), Vec2(1, 1));
    EXPECT_LT(Life(foe), 10);  // the shot found it
    // Takes this foe away so the next case has a single target to aim at.
    foe.Object().SetActive(false);
    Run(0.1);
  }
}

// Unlike the pistol's fixture, this one leaves the blade showing, because the ball rides on it.
class LightningBallTest : public EquipThrowersTest {
 protected:
  void SetUp() override {
    EquipThrowersTest::SetUp();
    piece_ = Wear<EquipLightningBall>(EquipID::LightningBall);
    ASSERT_NE(piece_, nullptr);
    ASSERT_GT(piece_->Data().Combo, 1);
  }
  void Combos(int n) { Raise(EquipFactor::Combo, n); }
  EquipLightningBall* piece_ = nullptr;
};

TEST_F(LightningBallTest, ItIgnoresCombosWhileItsBallRidesAndCountsAgainAfterTheBurst) {
  const int n = piece_->Data().Combo;
  Combos(n - 1);
  EXPECT_FALSE(piece_->IsBusy());
  EXPECT_EQ(Flying(BulletID::LightningBall), 0u);
  Combos(1);
  ASSERT_TRUE(piece_->IsBusy());
  BU1013LightningBall* ball = piece_->Ball();
  ASSERT_NE(ball, nullptr);
  EXPECT_EQ(ball->Object().Parent(), role_->PointWpReverse);
  // Enough for three more balls if combos were counted while one rides.
  Combos(3 * n);
  EXPECT_EQ(piece_->Counter(), 0);
  EXPECT_EQ(Flying(BulletID::LightningBall), 1u);

  // Far from the role, so neither the blade nor the riding ball can touch it and only the direct
  // DoAttack below costs it life.
  ActorBase& foe = Target("Foe", ActorBase::Type::Monster, {20, 20});
  Run(0.05);
  ball->DoAttack(foe.InstanceID());
  EXPECT_EQ(Life(foe), 10 - piece_->Data().Damage);
  EXPECT_FALSE(piece_->IsBusy());
  // The burst must clear the piece's hold on the ball as well as its busy state; otherwise the
  // next count could not begin.
  EXPECT_EQ(piece_->Ball(), nullptr);
  EXPECT_EQ(Flying(BulletID::LightningBall), 0u);
  Combos(n - 1);
  EXPECT_EQ(piece_->Counter(), n - 1);
  Combos(1);
  EXPECT_TRUE(piece_->IsBusy());
  EXPECT_EQ(piece_->Ball(), ball);  // the same pooled ball, back on the blade
  EXPECT_EQ(ball->Object().Parent(), role_->PointWpReverse);
}

TEST_F(LightningBallTest, TheBladeCarriesTheBallIntoAMonster) {
  Combos(piece_->Data().Combo);
  ASSERT_TRUE(piece_->IsBusy());
  // The spinning blade sweeps the ball round the role: a monster just beyond the blade's reach
  // is met by the ball at its tip within a turn.
  ActorBase& foe = Target("Foe", ActorBase::Type::Monster, {0, 2.1f}, 100);
  Run(3);
  EXPECT_FALSE(piece_->IsBusy());
  // An upper bound, since three seconds leave room for more than one hit; the high starting life
  // lets the foe outlast them.
  EXPECT_LE(Life(foe), 100 - piece_->Data().Damage);
}

TEST_F(LightningBallTest, ARidingBallGoesOverToANewWeaponAndStillBursts) {
  Combos(piece_->Data().Combo);
  BU1013LightningBall* ball = piece_->Ball();
  ASSERT_NE(ball, nullptr);
  // The ball hangs on the old weapon's point, so it has to be moved to the new weapon's point
  // before the old one goes.
  role_->ChangeWeapon(2);
  Run(0.05);  // the old blade is gone
  ASSERT_NE(role_->PointWpReverse, nullptr);
  // The role's point is read afresh, since the weapon change replaced it.
  EXPECT_EQ(ball->Object().Parent(), role_->PointWpReverse);
  ActorBase& foe = Target("Foe", ActorBase::Type::Monster, {20, 20});
  Run(0.05);
  ball->DoAttack(foe.InstanceID());
  EXPECT_FALSE(piece_->IsBusy());
  EXPECT_EQ(Life(foe), 10 - piece_->Data().Damage);
}

TEST_F(EquipThrowersTest, TheTombstoneReleasesGhostsOnlyWhileTheComboHolds) {
  role_->SetWeaponShow(false);
  auto* stone = Wear<EquipGhostTombstone>(EquipID::GhostTombstone);
  const int need = stone->Data().Combo;
  ASSERT_GT(need, 0);
  // Set by the test, so the excluded kind does not depend on the shipped data.
  stone->noMonster = {1203};
  auto die = [&](int id, Vec2 at) { Raise(EquipFactor::MonsterDie, 1, GTable::EFMonsterDie{id, Vec3(at)}); };
  struct Step {
    int combo;
    int monster;
    size_t ghosts;
  };
  // Each step sets the combo and then reports one death. Ghosts are a running total: no time
  // passes between steps, so earlier ones are still in flight.
  const Step steps[] = {
      {need - 1, 1101, 0},  // not yet
      {need, 1101, 1},      // from now
      {need, 1203, 1},      // an excluded kind releases nothing
      {need + 4, 1102, 2},
      {0, 1101, 2},  // the combo ended
  };
  float x = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.combo);
    // ComboNow carries the current combo itself and replaces the old value, so 0 ends it at once.
    Raise(EquipFactor::ComboNow, 1, s.combo);
    EXPECT_EQ(stone->Combo(), s.combo);
    // Gives every death its own place, so a ghost's position tells which step released it.
    x += 1;
    die(s.monster, {x, 30});
    EXPECT_EQ(Flying(BulletID::Ghost), s.ghosts);
  }
  BulletBase* ghost = Last(BulletID::Ghost);
  // The fourth step released the last ghost, at x = 4; the fifth death, at x = 5, released none.
  EXPECT_EQ(ghost->GetInfo().Position.xy(), Vec2(4, 30));
  // any_cast throws unless Extra holds exactly a float, so the stored type is checked along with
  // the value.
  EXPECT_FLOAT_EQ(std::any_cast<float>(ghost->GetInfo().Extra), stone->Data().SearchRange);
  EXPECT_FLOAT_EQ(ghost->GetInfo().Speed, stone->Data().Speed);
  EXPECT_EQ(ghost->GetInfo().Atk, stone->Data().Damage);
}

}  // namespace
}  // namespace sw::equip_test
