// What each effect kind adds: colours that reset in the pool, scaling, random turns, and the
// growing rings (size, fade, following a transform).
#include <gtest/gtest.h>

#include <set>

#include "EffectFixture.h"
#include "fx/EffectBoomShow.h"
#include "fx/EffectCDEnd.h"
#include "fx/EffectHitBoom1.h"
#include "fx/EffectHitBoom3.h"
#include "fx/SpriteAttackRange.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"

namespace sw::test {
namespace {

using GTable::EffectID;

class EffectKindsTest : public EffectFixture {
 protected:
  // Adds the effect through the manager, so it is placed and playing on return. The cast makes the
  // test fail if the template holds another kind of effect than the test expects.
  template <class T>
  T* Add(EffectID id, Vec2 at = {0, 0}) {
    auto* e = dynamic_cast<T*>(Effects().AddEffect(id, at));
    EXPECT_NE(e, nullptr);
    return e;
  }
  // Relies on the template keeping its renderer on a child named "Ring".
  static SpriteRenderer* Ring(EffectBase* e) { return e->Object().FindChild("Ring")->GetComponent<SpriteRenderer>(); }
};

constexpr Color kRed{1, 0, 0, 1};

TEST_F(EffectKindsTest, HitBoom1TintsEverySystemOpaqueThenFadingAndComesBackWhite) {
  auto* e = Add<EffectHitBoom1>(EffectID::Hit_Boom_1);
  e->SetColor(kRed);
  auto emitters = e->Object().GetComponentsInChildren<ParticleEmitter>();
  ASSERT_FALSE(emitters.empty());
  for (ParticleEmitter* p : emitters) {
    EXPECT_EQ(p->colorOverLife.Evaluate(0.25f), kRed);
    // Alpha holds at 1 for the first half of a particle's life, then falls in a straight line: (1
    // - 0.75) / 0.5 = 0.5.
    EXPECT_FLOAT_EQ(p->colorOverLife.Evaluate(0.75f).a, 0.5f);
    EXPECT_FLOAT_EQ(p->colorOverLife.Evaluate(1).a, 0);
  }
  Run(1);
  // Getting the same object back matters: only then does the white below prove a reset rather than
  // a newly made effect.
  ASSERT_EQ(Effects().AddEffect(EffectID::Hit_Boom_1, {0, 0}), e);
  for (ParticleEmitter* p : emitters) EXPECT_EQ(p->colorOverLife.Evaluate(0.25f), Color::White());
}

TEST_F(EffectKindsTest, HitBoom3TintsItsRendererAndComesBackWhite) {
  auto* e = Add<EffectHitBoom3>(EffectID::Boom_3);
  auto* burst = e->Object().FindChild("Burst")->GetComponent<SpriteRenderer>();
  e->SetColor(kRed);
  // The scale is changed as well so that the check after reuse can show it returning to 1.
  e->SetScale(0.3f);
  EXPECT_EQ(burst->color, kRed);
  Run(1);
  ASSERT_EQ(Effects().AddEffect(EffectID::Boom_3, {0, 0}), e);
  EXPECT_EQ(burst->color, Color::White());
  EXPECT_EQ(e->Object().LocalScale(), (Vec2{1, 1}));
}

TEST_F(EffectKindsTest, ParticleEffectsScaleTheirSystemsNotTheRoot) {
  EffectBase* e = Effects().AddEffect(EffectID::Landing_1, {0, 0});
  e->SetScale(0.7f);
  EXPECT_EQ(e->Object().LocalScale(), (Vec2{1, 1}));
  // The scale goes to the objects that hold the emitters, and the root is left at 1.
  for (ParticleEmitter* p : e->Object().GetComponentsInChildren<ParticleEmitter>()) {
    EXPECT_EQ(p->Object().LocalScale(), (Vec2{0.7f, 0.7f}));
  }
  // The effect has ended by now, and the scales are read without taking it again, so the reset
  // cannot wait for the next AddEffect.
  Run(1);
  for (ParticleEmitter* p : e->Object().GetComponentsInChildren<ParticleEmitter>()) {
    EXPECT_EQ(p->Object().LocalScale(), (Vec2{1, 1}));
  }
}

TEST_F(EffectKindsTest, ParticleEffectsStartCleanEachTime) {
  EffectBase* e = Effects().AddEffect(EffectID::Disappear1, {0, 0});
  auto* puff = e->Object().GetComponentInChildren<ParticleEmitter>();
  Run(0.2);
  ASSERT_GT(puff->ParticleCount(), 0);
  // ActionEnd is the handler that returns an effect to its pool; calling it by hand ends the play
  // while particles are still in the air.
  e->ActionEnd(e);  // taken back early, its particles still alive
  ASSERT_EQ(Effects().AddEffect(EffectID::Disappear1, {0, 0}), e);
  EXPECT_TRUE(puff->IsPlaying());
  EXPECT_EQ(puff->ParticleCount(), 0) << "last play's particles are cleared";
}

// Effects that take a random turn each play: within their range, and not the same every time.
struct Turn {
  EffectID id;
  const char* part;  // the turned object, "." for the root
  // The upper end of the range in degrees, itself allowed; the lower end is 0.
  float max;
};

class EffectTurnTest : public EffectKindsTest, public ::testing::WithParamInterface<Turn> {};

TEST_P(EffectTurnTest, TurnsAtRandomWithinItsRange) {
  const Turn turn = GetParam();
  std::set<float> seen;
  for (int i = 0; i < 12; ++i) {
    // No frame runs inside the loop, so no effect ends and each pass gets another object. The turn
    // is read at once and so must have been taken by the time AddEffect returns.
    EffectBase* e = Effects().AddEffect(turn.id, {0, 0});
    float z = e->Object().FindPath(turn.part)->LocalRotation();
    EXPECT_GE(z, 0);
    EXPECT_LE(z, turn.max);
    seen.insert(z);
  }
  // More than half of the twelve turns must differ, which leaves room for a chance repeat but not
  // for a fixed angle.
  EXPECT_GT(seen.size(), 6u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, EffectTurnTest,
                         ::testing::Values(Turn{EffectID::Hit_Wave_1, ".", 90}, Turn{EffectID::Boom_3, ".", 360},
                                           Turn{EffectID::Hit_Boom_2, "Body/Slash2", 360}),
                         [](const auto& info) { return std::string(EnumName(info.param.id)); });

TEST_F(EffectKindsTest, RingGrowsThenFadesAfterItsAlphaTime) {
  auto* e = Add<EffectCDEnd>(EffectID::SkillCDEnd);
  // The fields are set after AddEffect but before the first frame, so the ring grows by these
  // numbers from time 0.
  e->_startSize = 2;
  e->_endSize = 10;
  e->_time = 1;
  e->_alphaTime = 0.5f;
  SpriteRenderer* ring = Ring(e);
  auto* range = ring->Object().GetComponent<SpriteAttackRange>();
  Run(0.25);
  // fx_ring is one unit across: its scale is the ring's diameter, and the ring keeps its
  // thickness in world units as it grows.
  EXPECT_NEAR(ring->Object().LocalScale().x, 4, 0.01);
  // At 0.25 s the diameter is 2 + 8 * 0.25 = 4. roundWidth is a fraction of the radius, so
  // multiplying it by 4 / 2 gives the thickness in world units.
  EXPECT_NEAR(ring->roundWidth * 4 / 2, range->Width(), 1e-3);
  EXPECT_FLOAT_EQ(ring->roundColor.a, 1);
  Run(0.5);
  EXPECT_NEAR(ring->Object().LocalScale().x, 8, 0.01);
  EXPECT_NEAR(ring->roundWidth * 8 / 2, range->Width(), 1e-3);
  // At 0.75 s the fade, which runs from 0.5 to 1 s, is half done.
  EXPECT_NEAR(ring->roundColor.a, 0.5f, 0.01);
}

TEST_F(EffectKindsTest, RingWhoseAlphaTimeIsItsTimeStaysOpaqueToTheEnd) {
  auto* e = Add<EffectBoomShow>(EffectID::BoomShow);
  e->_time = 0.5f;
  // With both times equal the fade has no length, so the alpha must not come from a division by
  // their difference.
  e->_alphaTime = 0.5f;
  Run(0.45);
  EXPECT_TRUE(e->IsPlaying());
  EXPECT_FLOAT_EQ(Ring(e)->roundColor.a, 1);
  Run(0.1);
  EXPECT_FALSE(e->IsPlaying());
}

// A bomb sizes its ring right after adding it: the ring starts over at the new start size at
// once, not a frame later at the template's.
TEST_F(EffectKindsTest, RingSizedBySetDataStartsOverAtItsNewSize) {
  auto* e = Add<EffectBoomShow>(EffectID::BoomShow);
  // Lets the ring grow first, so that going back to the start size can be seen.
  Run(0.3);
  // Sizes 1 to 3 over 0.5 s, opaque for the first 0.25 s.
  e->SetData(1, 3, 0.5f, 0.25f);
  SpriteRenderer* ring = Ring(e);
  EXPECT_NEAR(ring->Object().LocalScale().x, 1, 0.01);
  EXPECT_FLOAT_EQ(ring->roundColor.a, 1);
  EXPECT_FLOAT_EQ(e->CurTime(), 0);
  Run(0.25);
  // Half of the 0.5 s has passed: 1 + 2 * 0.5 = 2.
  EXPECT_NEAR(ring->Object().LocalScale().x, 2, 0.05);
  Run(0.125);
  // At 0.375 s half of the 0.25 s fade is left.
  EXPECT_NEAR(ring->roundColor.a, 0.5f, 0.05);
  Run(0.15);
  EXPECT_FALSE(e->IsPlaying());
}

TEST_F(EffectKindsTest, RingFollowsItsTransformUntilItEnds) {
  SceneObject& role = engine_->CreateObject("Role");
  role.SetPosition({1, 1});
  auto* e = Add<EffectCDEnd>(EffectID::SkillCDEnd, role.Position());
  e->TranFollow = &role;
  Run(0.1);
  role.SetPosition({3, -2});
  Run(0.1);
  EXPECT_EQ(e->Object().Position(), (Vec2{3, -2}));
  // A full play length on top of the 0.2 s already run, so the ring is certain to have ended.
  Run(e->_time);
  EXPECT_FALSE(e->IsPlaying());
  // The end clears the transform; otherwise the next user of this pooled ring would see it jump to
  // the role.
  EXPECT_FALSE(e->TranFollow);
  // Taken again without a transform to follow, it stays where it is put.
  ASSERT_EQ(Effects().AddEffect(EffectID::SkillCDEnd, {-1, 0}), e);
  Run(0.1);
  EXPECT_EQ(e->Object().Position(), (Vec2{-1, 0}));
}

TEST_F(EffectKindsTest, RingWhoseTransformGoesStaysWhereItWasLast) {
  SceneObject& role = engine_->CreateObject("Role");
  role.SetPosition({5, 5});
  auto* e = Add<EffectCDEnd>(EffectID::SkillCDEnd, {0, 0});
  e->TranFollow = &role;
  Run(0.1);
  engine_->Destroy(&role);
  Run(0.2);
  EXPECT_TRUE(e->IsPlaying());
  // The ring was added at (0, 0), so standing at (5, 5) shows that it followed before the role was
  // destroyed and kept that place afterwards.
  EXPECT_EQ(e->Object().Position(), (Vec2{5, 5}));
}

}  // namespace
}  // namespace sw::test
