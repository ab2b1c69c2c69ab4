// The bombs: the mushroom bursts only on the role's blade once it has grown, the gourd on coming
// back down where it was thrown; both hurt every live actor of another camp within the blast.
#include <gtest/gtest.h>

#include "BulletFixture.h"
#include "bullet/BU1007BoomMushroom.h"
#include "bullet/BU1008BoomGourd.h"
#include "fx/EffectBoomShow.h"
#include "platform/scene/SceneObject.h"

namespace sw::test {
namespace {

class BombTest : public BulletFixture {
 protected:
  BulletBase* Bomb(BulletID id, Vec2 at, float radius) {
    BulletBase::Info info = Shot(at, {0, 0}, 0, 4, Camp::Friendly);
    info.Extra = radius;
    return Fire(info, id);
  }
  // Targets around `at`: two foes inside a blast of 1.5 (one a neutral prop), a friend inside
  // and a foe outside. Their colliders stay off the bomb's so only the blast reaches them.
  struct Ring {
    Target* foe;
    Target* prop;
    Target* own;
    Target* far;
  };
  Ring Around(Vec2 at) {
    return {&MakeTarget(Type::Monster, Camp::Enemy, at + Vec2{1.2f, 0}, "Monster", 0.3f),
            &MakeTarget(Type::Stone, Camp::Neutral, at + Vec2{0, -1.2f}, "Prop", 0.3f),
            &MakeTarget(Type::Monster, Camp::Friendly, at + Vec2{-1.2f, 0}, "Monster", 0.3f),
            &MakeTarget(Type::Monster, Camp::Enemy, at + Vec2{2.4f, 0}, "Monster", 0.3f)};
  }
  static std::vector<int> Blows(const Ring& r) { return {r.foe->blows, r.prop->blows, r.own->blows, r.far->blows}; }
};

TEST_F(BombTest, AMushroomTouchedByAnythingButTheRolesBladeStaysAndEndsQuietlyAfterTenSeconds) {
  auto* m = dynamic_cast<BU1007BoomMushroom*>(Bomb(BulletID::BoomMushroom, {0, 0}, 1.5f));
  ASSERT_NE(m, nullptr);
  int ends = 0;
  CountEnds(m, ends);
  EXPECT_FLOAT_EQ(m->DamageRadius(), 1.5f);
  EXPECT_FALSE(m->IsReady());
  // The role's blade while it grows does nothing.
  Target& early = MakeTarget(Type::Weapon, Camp::Friendly, {0.3f, 0}, "RoleWeapon", 0.2f);
  Run(0.15);
  early.Object().SetActive(false);
  Run(0.25);
  EXPECT_TRUE(m->IsReady());
  EXPECT_FLOAT_EQ(m->Object().LocalScale().x, 1);
  Ring ring = Around({0, 0});
  for (auto [type, camp, layer] : {std::tuple{Type::Weapon, Camp::Enemy, "MonsterWeapon"},
                                   std::tuple{Type::Monster, Camp::Enemy, "Monster"},
                                   std::tuple{Type::Bullet, Camp::Enemy, "Bullet"}}) {
    Target& other = MakeTarget(type, camp, {0, 0.3f}, layer, 0.2f);
    Run(0.1);
    other.Object().SetActive(false);
  }
  EXPECT_EQ(ends, 0);
  EXPECT_EQ(Blows(ring), (std::vector<int>{0, 0, 0, 0}));
  Run(9.4);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(Blows(ring), (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(BombTest, TheRolesBladeBurstsAGrownMushroomOverItsBlast) {
  auto* m = dynamic_cast<BU1007BoomMushroom*>(Bomb(BulletID::BoomMushroom, {1, 1}, 1.5f));
  int ends = 0;
  CountEnds(m, ends);
  Ring ring = Around({1, 1});
  Run(0.4);
  MakeTarget(Type::Weapon, Camp::Friendly, {1.3f, 1}, "RoleWeapon", 0.2f);
  Run(2.0 / 60);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(Blows(ring), (std::vector<int>{1, 1, 0, 0}));
  EXPECT_EQ(ring.foe->damage, 4);
  EXPECT_EQ(ring.foe->hitPoint.xy(), ring.foe->Object().Position());
  EXPECT_EQ(ring.foe->by, Type::Bullet);
  // The ring is sized to the blast.
  const ZKPool<EffectBase>* rings = effects_->Pool(GTable::EffectID::BoomShow);
  ASSERT_NE(rings, nullptr);
  ASSERT_EQ(rings->Items().size(), 1u);
  auto* show = dynamic_cast<EffectBoomShow*>(rings->Items().front());
  ASSERT_NE(show, nullptr);
  EXPECT_FLOAT_EQ(show->_startSize, 0.2f * 1.5f);
  EXPECT_FLOAT_EQ(show->_endSize, 2.2f * 1.5f);
  EXPECT_FLOAT_EQ(show->_time, 0.2f);

  // The pool hands the same mushroom out again: the first launch's ten seconds do not end it.
  BulletBase* again = Bomb(BulletID::BoomMushroom, {-2, 1}, 1.5f);
  ASSERT_EQ(again, m);
  Run(9.8);
  EXPECT_TRUE(again->IsFlying());
  Run(0.5);
  EXPECT_FALSE(again->IsFlying());
  EXPECT_EQ(ends, 2);
}

TEST_F(BombTest, AGourdRisesFallsBackAndBurstsWhereItWasThrown) {
  auto* g = dynamic_cast<BU1008BoomGourd*>(Bomb(BulletID::BoomGourd, {0, 0}, 1.5f));
  ASSERT_NE(g, nullptr);
  int ends = 0;
  CountEnds(g, ends);
  Ring ring = Around({0, 0});
  // It touches nothing on its way: a foe right above is not hit by the gourd itself.
  Target& above = MakeTarget(Type::Monster, Camp::Enemy, {0, 2.2f}, "Monster", 0.3f);
  Run(0.6);
  EXPECT_EQ(g->State(), BU1008BoomGourd::MoveState::MoveUp);
  EXPECT_NEAR(g->Object().Position().y, 6.0f * 6 / (2 * 9.8f), 0.15f);

  // A paused game clock holds it in the air.
  Clock().Pause();
  const Vec2 held = g->Object().Position();
  Run(1);
  EXPECT_EQ(g->Object().Position(), held);
  Clock().Resume();

  Run(0.5);
  EXPECT_EQ(ends, 0);
  EXPECT_EQ(Blows(ring), (std::vector<int>{0, 0, 0, 0}));
  Run(0.3);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(Blows(ring), (std::vector<int>{1, 1, 0, 0}));
  EXPECT_EQ(above.blows, 0);
  EXPECT_EQ(g->State(), BU1008BoomGourd::MoveState::None);
  Run(1);
  EXPECT_EQ(ends, 1);
}

TEST_F(BombTest, ABombLaunchedWithoutAFloatRadiusBurstsOverNothing) {
  Ring ring = Around({0, 0});
  BulletBase::Info info = Shot({0, 0}, {0, 0}, 0, 4, Camp::Friendly);
  info.Extra = 2;  // an int, not a radius
  auto* m = dynamic_cast<BU1007BoomMushroom*>(Fire(info, BulletID::BoomMushroom));
  ASSERT_NE(m, nullptr);
  EXPECT_FLOAT_EQ(m->DamageRadius(), 0);
  info.Extra.reset();
  auto* g = dynamic_cast<BU1008BoomGourd*>(Fire(info, BulletID::BoomGourd));
  ASSERT_NE(g, nullptr);
  Run(0.4);
  MakeTarget(Type::Weapon, Camp::Friendly, {0.3f, 0}, "RoleWeapon", 0.2f);
  Run(1.2);
  EXPECT_FALSE(m->IsFlying());
  EXPECT_FALSE(g->IsFlying());
  EXPECT_EQ(Blows(ring), (std::vector<int>{0, 0, 0, 0}));
  EXPECT_TRUE(log_.Warned("BU1007BoomMushroom", "float radius"));
  EXPECT_TRUE(log_.Warned("BU1008BoomGourd", "float radius"));
}

}  // namespace
}  // namespace sw::test
