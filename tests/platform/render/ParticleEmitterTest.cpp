/*
 * Steps particle emitters by hand and checks how many particles live, where they are drawn and how
 * size and colour change with age; the last tests cover curves, gradients and reading them from
 * JSON. Each emitter starts from a quiet baseline, with no automatic start, no rate and a long
 * fixed lifetime, so the counts come only from what a test adds. Two tests draw a frame and read
 * pixels back; the others look at counts and values.
 */
#include "platform/render/RenderTestFixture.h"
#include "platform/core/Reflect.h"
#include "platform/render/ParticleEmitter.h"

namespace sw::test {
namespace {

class ParticleEmitterTest : public RenderFixture {
 protected:
  // Equal ends of a range make the value fixed, so particles live exactly 10 s unless a test
  // changes it.
  ParticleEmitter& MakeEmitter(Vec2 position = {}) {
    SceneObject& o = engine().CreateObject("Emitter");
    o.SetLocalPosition(position);
    auto& e = o.AddComponent<ParticleEmitter>();
    e.playOnStart = false;
    e.atlas = kAtlas;
    e.startLifetime = {10, 10};
    e.rateOverTime = 0;
    return e;
  }
};

TEST_F(ParticleEmitterTest, BurstsAndRateFollowTheCycleAndAOneShotStopsEmitting) {
  ParticleEmitter& e = MakeEmitter();
  e.looping = false;
  e.duration = 1;
  e.rateOverTime = 32;
  e.bursts = {{0, 5}, {0.5f, 3}, {1.5f, 100}};  // the last lies beyond the duration
  e.Play();
  e.Simulate(1.0f / 64);
  EXPECT_EQ(e.ParticleCount(), 5) << "the burst at 0 fires on the first step; the rate gives half a particle";
  // Steps of 1/64 s are exact in binary, so 64 of them add up to exactly 1 s. Each step earns half
  // a particle at rate 32, and the fraction must be carried over to reach 32 in total.
  for (int i = 0; i < 63; ++i) e.Simulate(1.0f / 64);
  EXPECT_EQ(e.ParticleCount(), 5 + 3 + 32);
  EXPECT_FALSE(e.IsPlaying());
  EXPECT_TRUE(e.IsAlive());
  // Six seconds in, emission is long over but no particle has reached 10 s; the next 5 s take even
  // the last ones past it.
  e.Simulate(5);
  EXPECT_EQ(e.ParticleCount(), 40);
  e.Simulate(5);
  EXPECT_EQ(e.ParticleCount(), 0) << "every particle outlived its lifetime";
  EXPECT_FALSE(e.IsAlive());
}

TEST_F(ParticleEmitterTest, LoopingRepeatsBurstsEveryCycleUpToTheCap) {
  ParticleEmitter& e = MakeEmitter();
  e.duration = 0.5f;
  // The second burst gives time, count, repeats and interval. One cycle therefore emits 4 + 3 = 7,
  // two cycles 14, and of the next 4 only 2 fit under the cap of 16.
  e.bursts = {{0, 4}, {0.2f, 1, 3, 0.1f}};  // 4 at the start, then 1 at 0.2, 0.3 and 0.4
  e.maxParticles = 16;
  e.Play();
  for (int i = 0; i < 4; ++i) e.Simulate(0.25f);
  EXPECT_EQ(e.ParticleCount(), 14) << "two whole cycles";
  e.Simulate(0.01f);
  EXPECT_EQ(e.ParticleCount(), 16) << "the third cycle's burst is cut at the cap";
  e.Stop(true);
  EXPECT_EQ(e.ParticleCount(), 0);
  EXPECT_FLOAT_EQ(e.duration, 0.5f);
}

TEST_F(ParticleEmitterTest, ASeededRunRepeatsExactly) {
  auto run = [this](uint64_t seed) {
    // The emitter draws from the global generator, so it is seeded afresh before each run.
    Random::Global().Seed(seed);
    ParticleEmitter& e = MakeEmitter();
    e.shape = EmitShape::Circle;
    e.radius = 1;
    e.startSpeed = {1, 3};
    e.startSize = {0.1f, 0.5f};
    e.bursts = {{0, 20}};
    e.Play();
    e.Simulate(0.1f);
    std::vector<float> values;
    for (const auto& p : e.Particles()) values.insert(values.end(), {p.position.x, p.position.y, p.size});
    // The values were copied out above; removing the emitter lets each run start without the
    // previous one.
    engine().DestroyImmediate(&e.Object());
    return values;
  };
  auto a = run(42), b = run(42), c = run(43);
  ASSERT_EQ(a.size(), 60u);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
}

TEST_F(ParticleEmitterTest, LocalParticlesFollowTheEmitterWorldParticlesStayBehind) {
  ParticleEmitter& local = MakeEmitter({2, 3});
  ParticleEmitter& world = MakeEmitter({2, -3});
  world.worldSpace = true;
  for (ParticleEmitter* e : {&local, &world}) {
    e->sprite = "white";
    e->startSpeed = {0, 0};
    e->startSize = {1, 1};
    e->startColor = {1, 0, 0, 1};
    e->Emit(1);
    // Moved by -4 after emitting and without a Simulate: the local particle shifts from x = 2 to x
    // = -2 with its emitter, the world one keeps its place.
    e->Object().SetLocalPosition(e->Object().LocalPosition() + Vec2{-4, 0});
  }
  Draw();
  EXPECT_EQ(WorldPixel({-2, 3}), kRed);
  EXPECT_EQ(WorldPixel({2, 3}), (Rgba{0, 0, 0, 255}));
  EXPECT_EQ(WorldPixel({2, -3}), kRed);
  EXPECT_EQ(WorldPixel({-2, -3}), (Rgba{0, 0, 0, 255}));
}

TEST_F(ParticleEmitterTest, SizeAndColourFollowTheirCurvesOverLife) {
  ParticleEmitter& e = MakeEmitter();
  e.sprite = "white";
  e.startSize = {1, 1};
  e.startSpeed = {0, 0};
  e.startLifetime = {1, 1};
  e.sizeOverLife.keys = {{0, 1}, {1, 3}};
  e.colorOverLife = {{{0, {1, 0, 0, 1}}, {1, {0, 0, 1, 1}}}, {}};
  e.Emit(1);
  e.Simulate(0.5f);  // half-way: size 2, colour half red, half blue
  Draw();
  // Size 2 reaches 1 unit from the centre, so 0.9 is inside and 1.1 outside. At the start size of
  // 1 the edge would be at 0.5.
  Rgba mid = WorldPixel({0.9f, 0});
  EXPECT_NEAR(mid.r, 128, 8);
  EXPECT_NEAR(mid.b, 128, 8);
  EXPECT_EQ(WorldPixel({1.1f, 0}), (Rgba{0, 0, 0, 255}));
}

TEST(ParticleCurveTest, CurvesAndGradientsArePiecewiseLinear) {
  // Outside its keys a curve holds the nearest key's value, and an empty curve yields 1, which
  // leaves a multiplied value unchanged.
  Curve curve{{{0.2f, 2}, {0.6f, 4}}};
  EXPECT_FLOAT_EQ(curve.Evaluate(0), 2);
  EXPECT_FLOAT_EQ(curve.Evaluate(0.4f), 3);
  EXPECT_FLOAT_EQ(curve.Evaluate(1), 4);
  EXPECT_FLOAT_EQ(Curve{}.Evaluate(0.3f), 1);

  // A colour at both ends with alpha 1, 1, 0 at 0, 0.5, 1 (the tinted hit spark).
  Color c{0.2f, 0.4f, 0.6f, 1};
  // Colour and alpha have separate keys: at 0.75 alpha has fallen to 0.5 while green is still 0.4.
  Gradient g{{{0, c}, {1, c}}, {{0, 1}, {0.5f, 1}, {1, 0}}};
  EXPECT_EQ(g.Evaluate(0.25f), c);
  EXPECT_FLOAT_EQ(g.Evaluate(0.75f).a, 0.5f);
  EXPECT_FLOAT_EQ(g.Evaluate(1).a, 0);
  EXPECT_FLOAT_EQ(g.Evaluate(0.75f).g, 0.4f);
  EXPECT_EQ(Gradient{}.Evaluate(0.5f), Color::White());
}

TEST(ParticleCurveTest, ContentReadsRangesCurvesGradientsAndBursts) {
  FieldContext ctx{"t.json", "", nullptr};
  FloatRange r;
  // A range given the wrong way round is put in order, not rejected.
  FieldReader<FloatRange>::Read(Json::parse("[3, 1]"), r, ctx);
  EXPECT_EQ(r.min, 1);
  EXPECT_EQ(r.max, 3);
  Gradient g;
  FieldReader<Gradient>::Read(Json::parse(R"({"colors": [[1, "#0000ff"], [0, "#ff0000"]], "alphas": [[0, 0.5]]})"), g,
                              ctx);
  EXPECT_EQ(g.Evaluate(0).r, 1) << "keys are sorted by time";
  EXPECT_FLOAT_EQ(g.Evaluate(1).a, 0.5f);
  Burst b;
  FieldReader<Burst>::Read(Json::parse(R"({"time": 0.5, "count": 7})"), b, ctx);
  EXPECT_EQ(b.count, 7);
  for (const char* bad : {R"("x")", R"([1, 2, 3])"}) {
    EXPECT_THROW(FieldReader<FloatRange>::Read(Json::parse(bad), r, ctx), ContentError) << bad;
  }
  // Unknown field names throw, so a misspelt one cannot pass silently as a default.
  EXPECT_THROW(FieldReader<Gradient>::Read(Json::parse(R"({"colours": []})"), g, ctx), ContentError);
  EXPECT_THROW(FieldReader<Burst>::Read(Json::parse(R"({"time": 0, "amount": 3})"), b, ctx), ContentError);
}

}  // namespace
}  // namespace sw::test
